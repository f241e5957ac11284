#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace kotena {

namespace {

std::string canonical(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return path;
    std::string result(resolved);
    std::free(resolved);
    return result;
}

// FNV-1a, 64 bits: stable across runs and builds, unlike std::hash.
uint64_t path_hash(const std::string& path) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : path) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string lock_folder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') return runtime;
    const char* temp = std::getenv("TMPDIR");
    if (temp != nullptr && temp[0] == '/') return temp;
    return "/tmp";
}

// The lock's folder and name without its ending.
std::string instance_stem(const std::string& program_path) {
    char name[64];
    std::snprintf(name, sizeof name, "kotena-%u-%016" PRIx64, static_cast<unsigned>(::getuid()),
                  path_hash(canonical(program_path)));
    std::string folder = lock_folder();
    if (folder.back() != '/') folder += '/';
    return folder + name;
}

}  // namespace

std::string instance_lock_path(const std::string& program_path) { return instance_stem(program_path) + ".lock"; }

std::string instance_socket_path(const std::string& program_path) { return instance_stem(program_path) + ".sock"; }

Instance_lock::Instance_lock(Instance_lock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

Instance_lock& Instance_lock::operator=(Instance_lock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

Instance_lock::Outcome Instance_lock::acquire(const std::string& program_path) {
    release();
    // O_NOFOLLOW: the temp folder is shared, a planted link must not redirect us.
    const int fd = ::open(instance_lock_path(program_path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return Outcome::unavailable;
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? Outcome::held : Outcome::unavailable;
    }
    fd_ = fd;
    return Outcome::taken;
}

void Instance_lock::release() {
    // Closing the only descriptor of the open file drops the flock. The file
    // itself stays: removing it would race with a copy that just opened it.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace kotena
