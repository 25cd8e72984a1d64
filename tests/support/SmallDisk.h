// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cerrno>
#include <cstring>

// A tiny file system of its own (tmpfs) mounted on a folder, to be filled up
// so that a test meets a full disk as a pupil would. Mounting needs root (or
// a user namespace); where it cannot be done, why() says so and the test is
// skipped.
class SmallDisk {
  public:
    static constexpr qint64 kPage = 4096;

    SmallDisk(const QString& folder, int kib) : folder_(folder) {
        const QByteArray options = "size=" + QByteArray::number(kib) + "k,mode=0777";
        if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0,
                    options.constData()) == 0) {
            mounted_ = true;
        } else {
            why_ = QStringLiteral(
                       "a small tmpfs cannot be mounted here (%1); a full disk is "
                       "only met where the test may mount (as root)")
                       .arg(QString::fromLocal8Bit(std::strerror(errno)));
        }
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString why() const { return why_; }

    // Fills the disk with one file until no byte more fits, then frees the
    // given number of pages again (a page a small file takes on tmpfs).
    void fill(int pagesLeft = 0) {
        QFile filler(QDir(folder_).filePath(QStringLiteral(".filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
        const QByteArray page(kPage, 'x');
        while (filler.write(page) == page.size()) {
        }
        filler.close();
        const qint64 used = filler.size() / kPage * kPage;
        filler.resize(used - pagesLeft * kPage);
    }
    void empty() { QFile::remove(QDir(folder_).filePath(QStringLiteral(".filler"))); }

  private:
    QString folder_;
    bool mounted_ = false;
    QString why_;
};
