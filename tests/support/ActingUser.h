// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <unistd.h>

// Acts as another user for a while (a test that runs as root): file permissions count again, as
// they do for a pupil or a teacher. ok() is false where the system does not allow it.
class ActingUser {
  public:
    ActingUser(uid_t uid, gid_t gid) { ok_ = ::setegid(gid) == 0 && ::seteuid(uid) == 0; }
    ~ActingUser() {
        [[maybe_unused]] const int user = ::seteuid(0);
        [[maybe_unused]] const int group = ::setegid(0);
    }
    ActingUser(const ActingUser&) = delete;
    ActingUser& operator=(const ActingUser&) = delete;

    bool ok() const { return ok_; }

  private:
    bool ok_ = false;
};
