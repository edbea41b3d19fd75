/*
 * Answers hardware queries from process-wide values. Model and memory are optional overrides, and
 * the machine is asked while they are empty. Graphics memory and image-effect support are plain
 * stored values that nothing here detects.
 */
#include "platform/device/SystemInfo.h"

#include <fstream>
#include <sys/utsname.h>
#include <unistd.h>

namespace kv {

namespace {
std::optional<std::string> g_model;
std::optional<int> g_memory;
int g_graphicsMemory = 0;
bool g_imageEffects = true;

std::string readDeviceModel() {
    std::ifstream in("/sys/devices/virtual/dmi/id/product_name");
    std::string name;
    if (std::getline(in, name) && !name.empty())
        return name;
    utsname u{};
    if (uname(&u) == 0)
        return std::string(u.sysname) + " " + u.machine;
    return "Unknown";
}
} // namespace

std::string SystemInfo::deviceModel() {
    // Read once, on the first call, even if an override is set; clearing the override later
    // returns this cached name.
    static const std::string desktop = readDeviceModel();
    return g_model ? *g_model : desktop;
}

void SystemInfo::setDeviceModel(std::optional<std::string> model) {
    g_model = std::move(model);
}

int SystemInfo::systemMemorySize() {
    if (g_memory)
        return *g_memory;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf gives -1 for a value it cannot tell, so a result of 0 means unknown.
    if (pages <= 0 || pageSize <= 0)
        return 0;
    // Widened before multiplying so a 32-bit long cannot overflow: 2097152 pages of 4096 bytes
    // give 8192 MB.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

void SystemInfo::setSystemMemorySize(std::optional<int> megabytes) {
    g_memory = megabytes;
}

int SystemInfo::graphicsMemorySize() {
    return g_graphicsMemory;
}

void SystemInfo::setGraphicsMemorySize(int megabytes) {
    g_graphicsMemory = megabytes;
}

bool SystemInfo::supportsImageEffects() {
    return g_imageEffects;
}

void SystemInfo::setSupportsImageEffects(bool supported) {
    g_imageEffects = supported;
}

} // namespace kv
