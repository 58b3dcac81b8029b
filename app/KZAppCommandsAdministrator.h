#pragma once

#include <sys/types.h>

#include <optional>
#include <vector>

// The Administrators group of this desktop: root, or a member of the group sudo, wheel or
// admin. Asked before the weekly update check runs.
bool IsUserAdministrator();

// The test itself: the effective user, its groups (none when the system could not say) and
// the ids of the administrators' groups that exist. No answer from the system is a no.
bool IsAdministratorOf(uid_t user, const std::optional<std::vector<gid_t>> &groups,
                       const std::vector<gid_t> &administratorGroups);
