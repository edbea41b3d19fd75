/*
 * Finds templates by name in the JSON files of the content folder and builds their objects on
 * demand. index() reads the files once, noting which file owns a name, what is wrong with a file
 * and which templates use which; reportCycles() then adds a problem for the loops it meets. find()
 * builds the owning file at the first request, and the builder calls back into find() for
 * templates that live in other files. A file with a problem gives no templates, so the index has
 * to be complete before build() looks at the problem list.
 */
#include "platform/scene/TemplateLibrary.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/ContentFiles.h"
#include "platform/scene/JsonPointer.h"
#include "platform/scene/ObjectBuilder.h"

#include <algorithm>
#include <functional>

namespace kv {

void TemplateLibrary::index() {
    if (indexed_)
        return;
    // files_ is filled in this one pass and does not grow afterwards, so the indices kept in
    // fileOf_ and nodes_ and references to its elements stay valid.
    indexed_ = true;
    for (const std::string& name : ContentFiles::listJson(root_, kFolder)) {
        File f;
        f.name = name;
        f.doc = ContentFiles::readJson(root_, name, f.problems);
        const nlohmann::json* list = nullptr;
        if (f.doc) {
            auto it = f.doc->is_object() ? f.doc->find("templates") : f.doc->end();
            if (!f.doc->is_object() || it == f.doc->end() || !it->is_array())
                f.problems.push_back({name, "", "expected {\"templates\": [...]}"});
            else
                list = &*it;
        }
        // The slot this file will take once it is pushed at the end of the pass; fileOf_ and
        // nodes_ need it before that.
        std::size_t index = files_.size();
        if (list)
            for (std::size_t i = 0; i < list->size(); ++i) {
                const auto& t = (*list)[i];
                auto n = t.is_object() ? t.find("name") : t.end();
                std::string at = pointerJoin("/templates", i);
                if (!t.is_object() || n == t.end() || !n->is_string()) {
                    f.problems.push_back({name, at, "a template needs a name"});
                    continue;
                }
                // emplace keeps the first owner of a name. A second one becomes a problem of the
                // later file, which then gives none of its templates, while the first file is
                // unaffected.
                auto [pos, fresh] = fileOf_.emplace(n->get<std::string>(), index);
                if (fresh) {
                    firstPlace_[n->get<std::string>()] = pointerJoin(at, "name");
                    collectUses(n->get<std::string>(), index, t, at);
                } else {
                    // The first may be in this very file, which is not in files_ yet.
                    const std::string& other =
                        pos->second == index ? name : files_[pos->second].name;
                    f.problems.push_back({name, pointerJoin(at, "name"),
                                          "duplicate template name '" + n->get<std::string>() +
                                              "' (first at " + other + ": " +
                                              firstPlace_[n->get<std::string>()] + ")"});
                }
            }
        files_.push_back(std::move(f));
    }
    reportCycles();
}

void TemplateLibrary::collectUses(const std::string& name, std::size_t file,
                                  const nlohmann::json& root, const std::string& pointer) {
    Node& node = nodes_[name];
    node.file = file;
    // An explicit stack instead of recursion, so deeply nested children cost heap and not call
    // stack.
    std::vector<std::pair<const nlohmann::json*, std::string>> open{{&root, pointer}};
    while (!open.empty()) {
        // Moved out into locals before the pop, because the pushes below may reallocate the
        // vector.
        auto [desc, at] = std::move(open.back());
        open.pop_back();
        if (!desc->is_object())
            continue;
        if (auto t = desc->find("template"); t != desc->end() && t->is_string())
            node.uses.push_back({t->get<std::string>(), pointerJoin(at, "template")});
        auto children = desc->find("children");
        if (children == desc->end() || !children->is_array())
            continue;
        std::string base = pointerJoin(at, "children");
        // Pushed last to first so that they are popped in document order; for three children the
        // indices go 2, 1, 0, and an empty list ends the loop at once.
        for (std::size_t i = children->size(); i-- > 0;)
            open.push_back({&(*children)[i], pointerJoin(base, i)});
    }
}

// A template that contains itself, directly or through others, would copy a copy of itself
// without end: every template on such a loop is refused with the loop named.
void TemplateLibrary::reportCycles() {
    // Depth-first marks: Open is a template whose uses are still being followed, so meeting an
    // Open one again closes a loop.
    enum class Mark { Unseen, Open, Done };
    std::map<std::string, Mark, std::less<>> marks;
    // The path being followed: a template and the use through which it was left. The pointers go
    // into nodes_, which gains no entries during the search.
    std::vector<std::pair<const std::string*, const Use*>> stack;
    std::function<void(const std::string&)> visit = [&](const std::string& name) {
        marks[name] = Mark::Open;
        for (const Use& use : nodes_[name].uses) {
            auto next = nodes_.find(use.name);
            // A name that no content file defines cannot be part of a loop; find() gives null for
            // it.
            if (next == nodes_.end())
                continue;
            stack.push_back({&name, &use});
            Mark& m = marks[use.name];
            if (m == Mark::Unseen) {
                visit(use.name);
            } else if (m == Mark::Open) {
                // An Open template has an entry on the stack, so this finds the start of the loop;
                // entries before it merely lead there. With A using B and B using A, the text is
                // 'A' -> 'B' -> 'A', and the files of both get a problem at their own use.
                auto from = std::find_if(stack.begin(), stack.end(),
                                         [&](const auto& s) { return *s.first == use.name; });
                std::string loop;
                for (auto it = from; it != stack.end(); ++it)
                    loop += "'" + *it->first + "' -> ";
                loop += "'" + use.name + "'";
                for (auto it = from; it != stack.end(); ++it) {
                    File& file = files_[nodes_[*it->first].file];
                    file.problems.push_back(
                        {file.name, it->second->pointer,
                         from + 1 == stack.end()
                             ? "the template '" + use.name + "' contains itself"
                             : "templates contain each other in a loop: " + loop});
                }
            }
            stack.pop_back();
        }
        marks[name] = Mark::Done;
    };
    for (auto& [name, node] : nodes_)
        if (marks[name] == Mark::Unseen)
            visit(name);
}

// Builds a whole file at once and registers its roots only if nothing went wrong, so a file gives
// either its full set of templates or none.
void TemplateLibrary::build(File& file) {
    // Set first, so that a find() reached from inside the builder does not start this file again.
    file.state = State::Building;
    // Without problems the document is known to hold a "templates" array, because index() reports
    // its absence.
    if (file.doc && file.problems.empty()) {
        // Templates of the same file may name each other (copies of each other the builder
        // refuses: they would be made before their originals are finished).
        ObjectBuilder* self = nullptr;
        ObjectBuilder builder(
            file.name, file.problems,
            [this, &self](std::string_view n) -> GameObject* {
                // Roots of this file enter built_ only after the whole file has succeeded, so they
                // are looked for in the builder itself first.
                for (auto& root : self->roots())
                    if (root.object->name() == n)
                        return root.object;
                return find(n);
            },
            true);
        // The callback captured this pointer by reference before the builder existed; it must be
        // set before build() can call it.
        self = &builder;
        builder.build((*file.doc)["templates"], "/templates");
        if (file.problems.empty()) {
            builder.activate();
            for (auto& root : builder.roots())
                built_[root.object->name()] = root.object;
        } else {
            builder.discard();
        }
    }
    file.doc.reset(); // the built objects are what is kept
    for (const ContentProblem& p : file.problems)
        if (logProblems_)
            Log::error("Template file " + p.text());
    file.state = State::Built;
}

GameObject* TemplateLibrary::find(std::string_view name) {
    if (auto it = built_.find(name); it != built_.end())
        return it->second.get();
    index();
    auto f = fileOf_.find(name);
    if (f == fileOf_.end())
        return nullptr;
    // This reference survives nested find() calls made while building, since files_ keeps its
    // size.
    File& file = files_[f->second];
    if (file.state == State::Unbuilt)
        build(file);
    // A file that is still being built names itself in a cycle: nothing to give yet.
    auto it = built_.find(name);
    return it == built_.end() ? nullptr : it->second.get();
}

void TemplateLibrary::loadAll(ContentProblems& problems) {
    index();
    for (File& file : files_) {
        // An earlier file in this loop may already have caused this one to be built through a
        // reference.
        if (file.state == State::Unbuilt)
            build(file);
        problems.insert(problems.end(), file.problems.begin(), file.problems.end());
    }
}

std::vector<std::string> TemplateLibrary::names() {
    index();
    std::vector<std::string> out;
    // Names come out sorted, a duplicate once, and names from files with problems are included.
    for (auto& [name, file] : fileOf_)
        out.push_back(name);
    return out;
}

} // namespace kv
