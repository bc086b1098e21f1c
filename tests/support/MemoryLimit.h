// A limit on the memory this process may take on top of what it holds, so a test shows a
// reader stays within bounds instead of filling the machine, whoever runs it.
#pragma once

#include <QFile>

#include <sys/resource.h>
#include <unistd.h>

namespace ordivo::test {

// While it lives, the address space may grow by at most bytes over its size at the start:
// past that, allocations fail (std::bad_alloc) instead of the machine swapping.
class MemoryLimit {
public:
    explicit MemoryLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_AS, &m_previous);
        rlimit limit = m_previous;
        limit.rlim_cur = currentSize() + bytes;
        setrlimit(RLIMIT_AS, &limit);
    }
    ~MemoryLimit() { setrlimit(RLIMIT_AS, &m_previous); }
    MemoryLimit(const MemoryLimit&) = delete;
    MemoryLimit& operator=(const MemoryLimit&) = delete;

    // The address space's size now, from the first field of /proc/self/statm (in pages).
    static rlim_t currentSize()
    {
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly)) return 0;
        return rlim_t(statm.readAll().split(' ').value(0).toULongLong()) *
               rlim_t(sysconf(_SC_PAGESIZE));
    }

private:
    rlimit m_previous{};
};

}  // namespace ordivo::test
