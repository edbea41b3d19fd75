/*
 * Copies an image's fill into a text at each fixed step, using LoadingBar::percentText so that
 * both round down alike.
 */
#include "flow/LoadingNumbers.h"

#include "flow/LoadingBar.h"
#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(LoadingNumbers) {
    KV_FIELD(loadingImg);
    KV_FIELD(loadingText);
}

void LoadingNumbers::fixedUpdate() {
    Image* img = loadingImg.get();
    Text* text = loadingText.get();
    if (img && text)
        text->setText(LoadingBar::percentText(img->fillAmount()));
}

} // namespace kv
