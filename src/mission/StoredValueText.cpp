/*
 * Binds the subclass's widget, shows its value at once, then repeats on a timer.
 */
#include "mission/StoredValueText.h"

#include "game/TextBinding.h"
#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(StoredValueText) {
    KV_OP(ShowValue);
}

void StoredValueText::start() {
    widget() = TextBinding::ownOrChild(*this, className());
    // Without a Text no repeating call is scheduled.
    if (!widget())
        return;
    ShowValue();
    // The first repeat comes after 2 seconds, hence the direct call before it.
    invokeRepeating(&StoredValueText::ShowValue, 2.0f, 2.0f);
}

void StoredValueText::ShowValue() {
    if (Text* t = widget().get())
        t->setText(valueText());
}

} // namespace kv
