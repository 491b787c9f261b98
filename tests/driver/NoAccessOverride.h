#pragma once
// Makes the calling thread subject to file permissions for a while, even
// when the tests run as root (as on a build machine): root's capabilities to
// override them are left out of its effective set, and given back after.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class NoAccessOverride
{
public:
    NoAccessOverride()
    {
        if (geteuid() != 0) {
            m_ok = true;
            return;
        }
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0;
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_ok = m_changed = syscall(SYS_capset, &m_header, reduced) == 0;
    }
    ~NoAccessOverride()
    {
        if (m_changed)
            syscall(SYS_capset, &m_header, m_saved);
    }
    NoAccessOverride(const NoAccessOverride&) = delete;
    NoAccessOverride& operator=(const NoAccessOverride&) = delete;

    // Whether permissions apply now.
    bool ok() const { return m_ok; }

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[2] = {};
    bool m_ok = false;
    bool m_changed = false;
};
