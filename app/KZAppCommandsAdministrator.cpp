/*
 * Decides administrator rights by looking for a group id that the process shares with three
 * well-known groups. IsUserAdministrator gathers the live values from the system on each call, and
 * IsAdministratorOf judges them without asking the system, so the rule can be tried with made-up
 * ids.
 */
#include "app/KZAppCommandsAdministrator.h"

#include <grp.h>
#include <unistd.h>

#include <algorithm>

namespace {

std::optional<std::vector<gid_t>> CurrentGroups()
{
    const int count = getgroups(0, nullptr);
    if (count < 0)
        return std::nullopt;
    std::vector<gid_t> groups(size_t(count) + 1);
    const int read = getgroups(count, groups.data());
    if (read < 0)
        return std::nullopt;
    groups.resize(size_t(read));
    // getgroups need not list the effective group, so it is added here; a duplicate changes
    // nothing in a membership test.
    groups.push_back(getegid());
    return groups;
}

std::vector<gid_t> AdministratorGroups()
{
    std::vector<gid_t> ids;
    for (const char *name : {"sudo", "wheel", "admin"}) {
        if (const group *entry = getgrnam(name))
            ids.push_back(entry->gr_gid);
    }
    return ids;
}

} // namespace

bool IsUserAdministrator()
{
    return IsAdministratorOf(geteuid(), CurrentGroups(), AdministratorGroups());
}

bool IsAdministratorOf(uid_t user, const std::optional<std::vector<gid_t>> &groups,
                       const std::vector<gid_t> &administratorGroups)
{
    if (user == 0)
        return true;
    if (!groups)
        return false;
    return std::any_of(groups->begin(), groups->end(), [&](gid_t id) {
        return std::find(administratorGroups.begin(), administratorGroups.end(), id) !=
               administratorGroups.end();
    });
}
