#pragma once

#include "platform/core/Behaviour.h"

#include <string>

namespace kv {

class AudioSource;
class Text;

// The objective panel's text: types the stored objective letter by letter with its typing
// sound, and types it again 6 seconds after each pass while the panel stays up.
class Typing : public Behaviour {
    KV_COMPONENT(Typing, Behaviour)

public:
    float letterpause = 0.1f; // (unit: game seconds between two characters)
    std::string mytext;
    // Characters still to type in the current pass, in 16-bit text units.
    int count = 0;
    bool start_ = false;

    void start() override;
    void update() override;
    void startTyping();
    void Repeat();

    // The length of a UTF-8 text in 16-bit text units (characters beyond the basic plane count
    // twice).
    static int utf16Length(const std::string& text);

private:
    Routine typePass();
    Text* text() const;
    AudioSource* sound() const;
};

} // namespace kv
