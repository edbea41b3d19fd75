/*
 * Checks the tables that hold classes, operations and static run values by name: a taken name is
 * refused with std::logic_error, and repeated calls of an unknown operation are logged once.
 */
#include "Recorder.h"

#include "platform/core/CaptureLogSink.h"
#include "platform/core/GameObject.h"
#include "platform/core/PersistentCall.h"
#include "platform/core/StaticFields.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kv::test {
namespace {

class RunValueHolder : public Behaviour {
    KV_COMPONENT(RunValueHolder, Behaviour)
public:
    // The macro takes a type, a name and the start value that resetAll() restores; the field is
    // static and can be found by class and name.
    KV_RUN_VALUE(int, counter, 3);
    KV_RUN_VALUE(bool, armed, true);
    KV_RUN_VALUE(std::string, label, "idle");
};
KV_REGISTER(RunValueHolder) {}

TEST(RegistryTest, ASecondClassUnderATakenNameIsAnErrorNamingBoth) {
    try {
        // The constructor itself registers the class, so the clash throws here and FAIL is not
        // reached.
        TypeInfo impostor("Recorder", nullptr, nullptr, "kv::test::Impostor");
        FAIL() << "registered twice";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Two classes register under the name \"Recorder\": "
                               "kv::test::Recorder and kv::test::Impostor");
    }
    EXPECT_EQ(TypeInfo::find("Recorder"), &Recorder::staticType()) << "the first one stays";
}

TEST(RegistryTest, ACallOfAMissingOperationIsLoggedOnceNamingClassAndOperation) {
    World world;
    CaptureLogSink::Scope log;
    Recorder* r = GameObject::create("r")->addComponent<Recorder>();
    r->invokeRepeating("Absent", 0.1f, 0.1f);
    // The repeat would fall due several times in this second, yet one line is logged.
    world.runSeconds(1.0);
    EXPECT_EQ(log->count("[Recorder] Cannot invoke 'Absent': no such operation without argument"),
              1);

    PersistentCall binding{&r->gameObject(), "Recorder", "Vanished", {}};
    // Fails both times; the second failure adds no log line.
    EXPECT_FALSE(binding.invoke());
    EXPECT_FALSE(binding.invoke());
    EXPECT_EQ(log->count("PersistentCall: Recorder has no operation Vanished (on r)"), 1);
}

TEST(RegistryTest, RunValuesAreNamedForScriptsAndResetTogether) {
    const StaticFields::Pointer* counter = StaticFields::find("RunValueHolder", "counter");
    ASSERT_NE(counter, nullptr);
    // The table holds the address of the field, so whoever finds it works on the variable itself.
    EXPECT_EQ(std::get<int*>(*counter), &RunValueHolder::counter);
    RunValueHolder::counter = 9;
    RunValueHolder::armed = false;
    RunValueHolder::label = "fired";
    StaticFields::resetAll();
    EXPECT_EQ(RunValueHolder::counter, 3);
    EXPECT_TRUE(RunValueHolder::armed);
    EXPECT_EQ(RunValueHolder::label, "idle");

    int other = 0;
    EXPECT_THROW(StaticFields::add("RunValueHolder", "counter", &other, 0), std::logic_error);
}

} // namespace
} // namespace kv::test
