/*
 * Names the platforms to tell apart, with Other for the rest.
 */
#pragma once

namespace kv {

enum class RuntimePlatform {
    LinuxPlayer,
    WindowsPlayer,
    WindowsEditor,
    OSXPlayer,
    IPhonePlayer,
    Android,
    WebGLPlayer,
    Other,
};

} // namespace kv
