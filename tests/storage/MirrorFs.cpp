// SPDX-License-Identifier: GPL-3.0-or-later

// A FUSE file system that shows one folder at another place, for the tests
// of a class on one network folder: the folder mounted several times stands
// for several machines mounting one share. Like a network file system
// without a lock service, it does not carry flock() or fcntl() locks between
// its mounts (the kernel keeps them per mount); like a file server, it makes
// each file as the user who asked, with the group of a set-group folder, and
// lets the kernel check permissions. Nothing is cached, so each mount sees at
// once what another one changed.
//
//   mirror-fs [--no-links] FOLDER MOUNTPOINT
//       stays in the foreground until unmounted; with --no-links it makes no
//       hard links (as some SMB servers), so a lock is made with O_EXCL alone
#define FUSE_USE_VERSION 35

#include <dirent.h>
#include <fcntl.h>
#include <fuse.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace mirror {

std::string backing;
bool makesLinks = true;

std::string real(const char* path) { return backing + path; }

int fail() { return -errno; }

// A new entry belongs to the user who made it, with the folder's group
// where the folder passes its group on.
void giveToCaller(const char* path) {
    const fuse_context* caller = fuse_get_context();
    const std::string full = real(path);
    const std::string parent = full.substr(0, full.rfind('/'));
    struct stat folder {};
    gid_t group = caller->gid;
    if (::stat(parent.c_str(), &folder) == 0 && (folder.st_mode & S_ISGID)) group = folder.st_gid;
    (void)::lchown(full.c_str(), caller->uid, group);
}

void* init(fuse_conn_info*, fuse_config* config) {
    config->use_ino = 1;
    config->hard_remove = 1;
    config->entry_timeout = 0;
    config->attr_timeout = 0;
    config->negative_timeout = 0;
    config->direct_io = 1;
    return nullptr;
}

int getattr(const char* path, struct stat* info, fuse_file_info* file) {
    if (file) return ::fstat(static_cast<int>(file->fh), info) == 0 ? 0 : fail();
    return ::lstat(real(path).c_str(), info) == 0 ? 0 : fail();
}

int readlink(const char* path, char* buffer, size_t size) {
    const ssize_t n = ::readlink(real(path).c_str(), buffer, size - 1);
    if (n < 0) return fail();
    buffer[n] = '\0';
    return 0;
}

int readdir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info*,
            fuse_readdir_flags) {
    DIR* folder = ::opendir(real(path).c_str());
    if (!folder) return fail();
    while (const dirent* entry = ::readdir(folder)) {
        struct stat info {};
        info.st_ino = entry->d_ino;
        info.st_mode = static_cast<mode_t>(entry->d_type) << 12;
        if (fill(buffer, entry->d_name, &info, 0, static_cast<fuse_fill_dir_flags>(0))) break;
    }
    ::closedir(folder);
    return 0;
}

int mknod(const char* path, mode_t mode, dev_t device) {
    if (::mknod(real(path).c_str(), mode, device) != 0) return fail();
    giveToCaller(path);
    return 0;
}

int mkdir(const char* path, mode_t mode) {
    if (::mkdir(real(path).c_str(), mode) != 0) return fail();
    giveToCaller(path);
    return 0;
}

int unlink(const char* path) { return ::unlink(real(path).c_str()) == 0 ? 0 : fail(); }
int rmdir(const char* path) { return ::rmdir(real(path).c_str()) == 0 ? 0 : fail(); }

int symlink(const char* target, const char* path) {
    if (::symlink(target, real(path).c_str()) != 0) return fail();
    giveToCaller(path);
    return 0;
}

int rename(const char* from, const char* to, unsigned int flags) {
    if (flags != 0) return -EINVAL;
    return ::rename(real(from).c_str(), real(to).c_str()) == 0 ? 0 : fail();
}

int link(const char* from, const char* to) {
    if (!makesLinks) return -EPERM;
    return ::link(real(from).c_str(), real(to).c_str()) == 0 ? 0 : fail();
}

int chmod(const char* path, mode_t mode, fuse_file_info* file) {
    const int done =
        file ? ::fchmod(static_cast<int>(file->fh), mode) : ::chmod(real(path).c_str(), mode);
    return done == 0 ? 0 : fail();
}

int chown(const char* path, uid_t uid, gid_t gid, fuse_file_info* file) {
    const int done = file ? ::fchown(static_cast<int>(file->fh), uid, gid)
                          : ::lchown(real(path).c_str(), uid, gid);
    return done == 0 ? 0 : fail();
}

int truncate(const char* path, off_t size, fuse_file_info* file) {
    const int done =
        file ? ::ftruncate(static_cast<int>(file->fh), size) : ::truncate(real(path).c_str(), size);
    return done == 0 ? 0 : fail();
}

int utimens(const char* path, const timespec times[2], fuse_file_info* file) {
    const int done = file ? ::futimens(static_cast<int>(file->fh), times)
                          : ::utimensat(AT_FDCWD, real(path).c_str(), times, AT_SYMLINK_NOFOLLOW);
    return done == 0 ? 0 : fail();
}

int create(const char* path, mode_t mode, fuse_file_info* file) {
    const int fd = ::open(real(path).c_str(), file->flags | O_NOFOLLOW, mode);
    if (fd < 0) return fail();
    file->fh = static_cast<uint64_t>(fd);
    giveToCaller(path);
    return 0;
}

int open(const char* path, fuse_file_info* file) {
    const int fd = ::open(real(path).c_str(), file->flags | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return fail();
    file->fh = static_cast<uint64_t>(fd);
    return 0;
}

int read(const char*, char* buffer, size_t size, off_t offset, fuse_file_info* file) {
    const ssize_t n = ::pread(static_cast<int>(file->fh), buffer, size, offset);
    return n < 0 ? fail() : static_cast<int>(n);
}

int write(const char*, const char* buffer, size_t size, off_t offset, fuse_file_info* file) {
    const ssize_t n = ::pwrite(static_cast<int>(file->fh), buffer, size, offset);
    return n < 0 ? fail() : static_cast<int>(n);
}

int statfs(const char* path, struct statvfs* info) {
    return ::statvfs(real(path).c_str(), info) == 0 ? 0 : fail();
}

int release(const char*, fuse_file_info* file) {
    ::close(static_cast<int>(file->fh));
    return 0;
}

int fsync(const char*, int dataOnly, fuse_file_info* file) {
    const int fd = static_cast<int>(file->fh);
    return (dataOnly ? ::fdatasync(fd) : ::fsync(fd)) == 0 ? 0 : fail();
}

int opendir(const char* path, fuse_file_info*) {
    struct stat info {};
    if (::stat(real(path).c_str(), &info) != 0) return fail();
    return S_ISDIR(info.st_mode) ? 0 : -ENOTDIR;
}

}  // namespace mirror

int main(int argc, char* argv[]) {
    if (argc == 4 && std::strcmp(argv[1], "--no-links") == 0) {
        mirror::makesLinks = false;
        ++argv;
        --argc;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: mirror-fs [--no-links] FOLDER MOUNTPOINT\n");
        return 2;
    }
    mirror::backing = argv[1];
    ::umask(0);  // the kernel has applied the caller's umask already
    fuse_operations operations{};
    operations.init = mirror::init;
    operations.getattr = mirror::getattr;
    operations.readlink = mirror::readlink;
    operations.readdir = mirror::readdir;
    operations.opendir = mirror::opendir;
    operations.mknod = mirror::mknod;
    operations.mkdir = mirror::mkdir;
    operations.unlink = mirror::unlink;
    operations.rmdir = mirror::rmdir;
    operations.symlink = mirror::symlink;
    operations.rename = mirror::rename;
    operations.link = mirror::link;
    operations.chmod = mirror::chmod;
    operations.chown = mirror::chown;
    operations.truncate = mirror::truncate;
    operations.utimens = mirror::utimens;
    operations.create = mirror::create;
    operations.open = mirror::open;
    operations.read = mirror::read;
    operations.write = mirror::write;
    operations.statfs = mirror::statfs;
    operations.release = mirror::release;
    operations.fsync = mirror::fsync;
    // One thread, in the foreground; every pupil may use it, and the kernel
    // checks each one's permissions against the files' own.
    char* arguments[] = {argv[0],
                         argv[2],
                         const_cast<char*>("-f"),
                         const_cast<char*>("-s"),
                         const_cast<char*>("-o"),
                         const_cast<char*>("allow_other,default_permissions,fsname=mirror-fs"),
                         nullptr};
    return fuse_main(6, arguments, &operations, nullptr);
}
