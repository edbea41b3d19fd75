/*
 * Cancelling sets a flag once, then writes to an eventfd whose count is not read back here, so its
 * descriptor stays readable for pollers.
 */
#include "platform/services/HttpCancel.h"

#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

namespace kv {

HttpCancel::HttpCancel() : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

HttpCancel::~HttpCancel() {
    if (fd_ >= 0)
        ::close(fd_);
}

void HttpCancel::cancel() {
    if (cancelled_.exchange(true))
        return;
    if (fd_ >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto n = ::write(fd_, &one, sizeof one);
    }
}

} // namespace kv
