#include "mission/Typing.h"

#include "game/ProgressKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"

namespace kv {

KV_REGISTER(Typing) {
    t.about(
        "types the stored mission objective on its Text, letter by letter, and again every 6 s");
    t.require<Text>();
    KV_FIELD(letterpause, "wait between two typed characters (unit: s)");
    KV_FIELD(mytext, "the text being typed (the stored \"LevelObjective\")");
    KV_FIELD(count, "characters still to type in this pass");
    t.field("start", &Typing::start_);
    KV_OP(startTyping);
    KV_OP(Repeat);
}

namespace {
// Length in bytes of the UTF-8 sequence that starts with `lead` (1 for a stray byte, so
// damaged text is still typed byte by byte instead of stalling).
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    if (lead >= 0xE0 && lead < 0xF0)
        return 3;
    if (lead >= 0xC0 && lead < 0xE0)
        return 2;
    return 1;
}
// Bytes of the character at `i`, cut short at the end of a damaged text.
std::size_t characterBytes(const std::string& text, std::size_t i) {
    return std::min(sequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
}
// A character of four UTF-8 bytes lies beyond the basic plane: two 16-bit units.
int units(std::size_t bytes) {
    return bytes == 4 ? 2 : 1;
}
} // namespace

int Typing::utf16Length(const std::string& text) {
    int total = 0;
    for (std::size_t i = 0; i < text.size(); i += characterBytes(text, i))
        total += units(characterBytes(text, i));
    return total;
}

Text* Typing::text() const {
    return getComponent<Text>();
}

AudioSource* Typing::sound() const {
    return getComponent<AudioSource>();
}

void Typing::start() {
    mytext = Prefs::getString(keys::LevelObjective);
    count = utf16Length(mytext);
    start_ = true;
}

void Typing::update() {
    if (!start_)
        return;
    if (AudioSource* s = sound())
        s->play();
    startRoutine(typePass());
    start_ = false;
}

void Typing::startTyping() {
    start_ = true;
}

void Typing::Repeat() {
    count = utf16Length(mytext);
    if (Text* t = text())
        t->setText("");
    if (AudioSource* s = sound())
        s->play();
    if (gameObject().activeInHierarchy())
        startRoutine(typePass());
}

Routine Typing::typePass() {
    // A copy: a pass goes on with the text it started with.
    const std::string letters = mytext;
    for (std::size_t i = 0; i < letters.size();) {
        const std::size_t n = characterBytes(letters, i);
        for (int unit = 0; unit < units(n); ++unit) {
            if (count-- == 1) {
                if (AudioSource* s = sound())
                    s->stop();
                invoke(&Typing::Repeat, 6.0f);
            }
        }
        if (Text* t = text())
            t->setText(t->text() + letters.substr(i, n));
        i += n;
        co_await WaitForSeconds{letterpause};
    }
}

} // namespace kv
