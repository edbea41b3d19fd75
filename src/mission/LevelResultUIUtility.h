#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Find.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

#include <climits>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// Finds result-panel text widgets by the names of the objects that carry them, so panels
// can be rearranged without re-linking each display by hand. Stateless. Every search
// exists for both widget kinds: the standard Text and the RichText.
class LevelResultUIUtility {
public:
    using Keywords = std::vector<std::string>;

    // Lower-cased letters and digits only, in order. Letters: ASCII and the Latin-1 ones
    // (lowered without regard to culture); every other character is dropped.
    static std::string Normalize(std::string_view text);
    static bool NameMatches(std::string_view name, const Keywords& keywords);
    static bool ContainsDigit(std::string_view text);
    static std::string GetTextValue(const Component* widget);
    static int ScoreCandidate(const GameObject* object, std::string_view currentText,
                              const Keywords& keywords);

    template <class W>
    static W* FindBestComponentInHierarchy(const GameObject* root, const Keywords& keywords) {
        if (!root)
            return nullptr;
        W* best = nullptr;
        long bestScore = static_cast<long>(INT_MIN) - 1;
        for (W* w : root->getComponentsInChildren<W>(true)) {
            long s = ScoreCandidate(&w->gameObject(), w->text(), keywords);
            if (s > bestScore) {
                best = w;
                bestScore = s;
            }
        }
        return best;
    }

    // First widget of the kind, in a loaded scene and not hidden, whose object name matches.
    template <class W> static W* FindSceneComponentByName(const Keywords& keywords) {
        for (W* w : FindSceneComponents<W>())
            if (NameMatches(w->gameObject().name(), keywords))
                return w;
        return nullptr;
    }

    // Every component of the kind on objects of loaded scenes, active or not, not hidden.
    template <class T> static std::vector<T*> FindSceneComponents() {
        std::vector<T*> out;
        for (const Find::Instance& i : Find::allInstances<T>())
            if (i.component && i.inLoadedScene && !i.hidden)
                out.push_back(static_cast<T*>(i.component));
        return out;
    }

    // Own object, then the best in the owner's hierarchy, then in its root's, then by name
    // in the loaded scenes.
    template <class W> static W* FindWidgetFor(const Component* owner, const Keywords& keywords) {
        if (!owner)
            return nullptr;
        const GameObject& self = owner->gameObject();
        if (W* own = self.getComponent<W>())
            return own;
        if (W* w = FindBestComponentInHierarchy<W>(&self, keywords))
            return w;
        if (W* w = FindBestComponentInHierarchy<W>(&self.transform().root().gameObject(), keywords))
            return w;
        return FindSceneComponentByName<W>(keywords);
    }

    // First name-matching widget other than `excluded`: the root's hierarchy, then the scenes.
    template <class W>
    static W* FindOtherWidgetFor(const Component* owner, const W* excluded,
                                 const Keywords& keywords) {
        if (!owner)
            return nullptr;
        const GameObject& root = owner->transform().root().gameObject();
        for (W* w : root.getComponentsInChildren<W>(true))
            if (w != excluded && NameMatches(w->gameObject().name(), keywords))
                return w;
        for (W* w : FindSceneComponents<W>())
            if (w != excluded && NameMatches(w->gameObject().name(), keywords))
                return w;
        return nullptr;
    }

    static Text* FindTextInHierarchy(const GameObject* root, const Keywords& keywords) {
        return FindBestComponentInHierarchy<Text>(root, keywords);
    }
    static RichText* FindRichTextInHierarchy(const GameObject* root, const Keywords& keywords) {
        return FindBestComponentInHierarchy<RichText>(root, keywords);
    }
    static Text* FindTextFor(const Component* owner, const Keywords& keywords) {
        return FindWidgetFor<Text>(owner, keywords);
    }
    static RichText* FindRichTextFor(const Component* owner, const Keywords& keywords) {
        return FindWidgetFor<RichText>(owner, keywords);
    }
    static Text* FindOtherTextFor(const Component* owner, const Text* excluded,
                                  const Keywords& keywords) {
        return FindOtherWidgetFor<Text>(owner, excluded, keywords);
    }
    static RichText* FindOtherRichTextFor(const Component* owner, const RichText* excluded,
                                          const Keywords& keywords) {
        return FindOtherWidgetFor<RichText>(owner, excluded, keywords);
    }
};

} // namespace kv
