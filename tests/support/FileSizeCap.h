// Caps the size of files this process may write for as long as it lives, the
// way a disk that fills up cuts a write short ("File too large" instead of a
// signal), so tests can show what a save does when the disk is full.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace zvtest {

class FileSizeCap
{
public:
    explicit FileSizeCap(rlim_t bytes)
        : previousHandler_(std::signal(SIGXFSZ, SIG_IGN))
    {
        if (getrlimit(RLIMIT_FSIZE, &normal_) != 0)
            return;
        rlimit tight = normal_;
        tight.rlim_cur = bytes;
        applied_ = setrlimit(RLIMIT_FSIZE, &tight) == 0;
    }
    ~FileSizeCap()
    {
        if (applied_)
            setrlimit(RLIMIT_FSIZE, &normal_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeCap(const FileSizeCap&) = delete;
    FileSizeCap& operator=(const FileSizeCap&) = delete;

    bool applied() const { return applied_; }

private:
    void (*previousHandler_)(int);
    rlimit normal_ {};
    bool applied_ = false;
};

} // namespace zvtest
