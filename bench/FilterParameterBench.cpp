/*
 * Compares two ways of copying a filter's parameters into a material: the filter's own
 * writeProperties, and nine setter calls written out by hand. The gap between the two times is the
 * price of the general route. Both use one filter and one material throughout, so creating them is
 * not timed.
 */
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/filters/BlueprintFilter.h"

#include <benchmark/benchmark.h>

namespace kv {
namespace {

// The nine Blueprint parameters copied into the pass material, as every filtered frame does.
void BM_FilterParametersDeclared(benchmark::State& state) {
    World world;
    auto* filter = GameObject::create("Camera")->addComponent<BlueprintFilter>();
    Material material;
    for (auto _ : state) {
        filter->writeProperties(material);
        // Makes the compiler assume memory is read here, so it can't drop the writes as unused.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FilterParametersDeclared);

// Baseline: the same nine writes spelled out by hand.
void BM_FilterParametersHandWritten(benchmark::State& state) {
    World world;
    auto* f = GameObject::create("Camera")->addComponent<BlueprintFilter>();
    Material m;
    for (auto _ : state) {
        // Keep these lines matched to what writeProperties writes, or the two times stop being
        // comparable.
        m.setColor("_PencilColor", f->pencilColor);
        m.setFloat("_PencilSize", f->pencilSize);
        m.setFloat("_PencilCorrection", f->pencilCorrection);
        m.setFloat("_Intensity", f->intensity);
        m.setFloat("_AnimationSpeed", f->animationSpeed);
        m.setFloat("_CornerLoss", f->cornerLoss);
        m.setFloat("_PaperToBackColorFade", f->paperToBackColorFade);
        m.setFloat("_BlendWithOriginal", f->blendWithOriginal);
        m.setColor("_BackColor", f->backColor);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FilterParametersHandWritten);

} // namespace
} // namespace kv
