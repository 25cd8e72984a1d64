// SPDX-License-Identifier: GPL-3.0-or-later

// Not built: a second writer of files, which the one-writer check must find.

#include <unistd.h>

bool writeBesideTheWriter(int fd) {
    return ::write(STDOUT_FILENO, "x", 1) == 1 && ::fsync(fd) == 0;
}
