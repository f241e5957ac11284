// The single-instance lock: one running copy per program file. It is an
// flock on a lock file whose name carries a hash of the program's canonical
// path, so the kernel releases it when the process ends, even by a crash,
// and a copy of the program in another folder has a lock of its own.
#pragma once

#include <string>

namespace kotena {

class Instance_lock {
public:
    enum class Outcome {
        taken,        // this copy holds the lock now
        held,         // another running copy of the same program file holds it
        unavailable,  // no lock file could be made; the program runs unguarded
    };

    Instance_lock() = default;
    ~Instance_lock() { release(); }
    Instance_lock(Instance_lock&& other) noexcept;
    Instance_lock& operator=(Instance_lock&& other) noexcept;
    Instance_lock(const Instance_lock&) = delete;
    Instance_lock& operator=(const Instance_lock&) = delete;

    // Tries to take the lock of the program file at `program_path` without
    // waiting. On `taken` the lock is held until release() or destruction.
    Outcome acquire(const std::string& program_path);
    bool held() const { return fd_ >= 0; }
    void release();

private:
    int fd_ = -1;
};

// The lock file of a program file: in $XDG_RUNTIME_DIR when it names an
// absolute folder, else in the temp folder; the name carries the user id and
// a hash of the canonical path.
std::string instance_lock_path(const std::string& program_path);

// The local socket on which the copy that holds the lock takes what a second
// start of the same program file hands it: beside the lock file, named as it
// is but for the ending.
std::string instance_socket_path(const std::string& program_path);

}  // namespace kotena
