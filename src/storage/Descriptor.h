// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <unistd.h>

#include <QByteArray>
#include <cerrno>
#include <optional>

namespace storage {

// A file descriptor that is closed when it goes out of scope.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor& operator=(Descriptor&&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now; a failed close can mean data that never reached the disk.
    bool close() {
        const int fd = release();
        return fd < 0 || ::close(fd) == 0;
    }
    // Hands the descriptor over; it is no longer closed here.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

  private:
    int fd_;
};

// Writes all the bytes at the descriptor's position, through interruptions and short writes; a
// write that makes no progress fails as a full disk (ENOSPC in errno).
inline bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

// Writes all the bytes at the offset, leaving the descriptor's position alone.
inline bool writeAllAt(int fd, const QByteArray& bytes, off_t offset) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done,
                                   static_cast<size_t>(bytes.size() - done), offset + done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

// Reads from the descriptor's position to the end, through interruptions, at most limit bytes:
// what lies beyond is left unread and told by tooLong. Nothing when a read fails.
inline std::optional<QByteArray> readAtMost(int fd, qint64 limit, bool* tooLong = nullptr) {
    QByteArray bytes;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) return bytes;
        bytes.append(chunk, n);
        if (bytes.size() > limit) {
            bytes.truncate(limit);
            if (tooLong != nullptr) *tooLong = true;
            return bytes;
        }
    }
}

}  // namespace storage
