#pragma once

#include <optional>
#include <string>

namespace kv {

// What the device is. The desktop reads the machine's own values; tests set them.
class SystemInfo {
public:
    // The desktop's product name from the firmware tables, else the kernel and machine type.
    static std::string deviceModel();
    static void setDeviceModel(std::optional<std::string> model);
    // (unit: MB) The desktop's physical memory.
    static int systemMemorySize();
    static void setSystemMemorySize(std::optional<int> megabytes);
    // (unit: MB) 0 until the window or a test sets it.
    static int graphicsMemorySize();
    static void setGraphicsMemorySize(int megabytes);
    static bool supportsImageEffects();
    static void setSupportsImageEffects(bool supported);
};

} // namespace kv
