// Component searches remember, per class, whether it can be the type asked for: they must
// answer as dynamic_cast does for every class, whichever class was asked about first, and
// hand back the right address of a second base.
#include "engine/core/component_cast.hpp"

#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "tests/engine/core/recorder.hpp"

namespace engine::testing {
namespace {

class Shape : public Component {};
class Round : public Shape {};
class Square final : public Shape {};
// An interface beside Component: its part of the object lies at another address.
class Marker {
  public:
    virtual ~Marker() = default;
    int mark = 7;
};
class MarkedRound : public Round, public Marker {};
class Plain : public Component {};

struct CastCase {
    const char* asked;
    bool shape, round, marker;  // what the component is
};

// Each class once, in an order that asks about classes that are not the type before ones
// that are (and the reverse), so one remembered answer cannot stand for another class.
const CastCase kCases[] = {
    {"Plain", false, false, false},       {"Square", true, false, false},
    {"Round", true, true, false},         {"MarkedRound", true, true, true},
    {"Plain again", false, false, false},
};

TEST(ComponentCast, AnswersAsDynamicCastForEveryClassWhicheverCameFirst) {
    Runtime runtime{FixtureOptions()};
    Scene& scene = runtime.CreateEmptyScene("Cast");
    SceneObject* object = scene.CreateObject("Things");
    Component* components[] = {object->AddComponent<Plain>(), object->AddComponent<Square>(),
                               object->AddComponent<Round>(), object->AddComponent<MarkedRound>(),
                               object->AddComponent<Plain>()};
    for (int pass = 0; pass < 2; ++pass) {  // the second pass reads what the first remembered
        for (std::size_t i = 0; i < std::size(kCases); ++i) {
            const CastCase& c = kCases[i];
            Component* component = components[i];
            SCOPED_TRACE(c.asked);
            EXPECT_EQ(ComponentCast<Shape>(component), dynamic_cast<Shape*>(component));
            EXPECT_EQ(ComponentCast<Shape>(component) != nullptr, c.shape);
            EXPECT_EQ(ComponentCast<Round>(component) != nullptr, c.round);
            EXPECT_EQ(ComponentCast<Marker>(component), dynamic_cast<Marker*>(component));
            EXPECT_EQ(ComponentCast<Marker>(component) != nullptr, c.marker);
            EXPECT_EQ(ComponentCast<Component>(component), component);
        }
    }
    EXPECT_EQ(ComponentCast<Shape>(nullptr), nullptr);

    // The searches of objects and scenes go the same way.
    EXPECT_EQ(object->GetComponent<Round>(), components[2]);
    EXPECT_EQ(object->GetComponents<Shape>().size(), 3u);
    ASSERT_NE(scene.FindComponent<Marker>(), nullptr);
    EXPECT_EQ(scene.FindComponent<Marker>()->mark, 7);
    EXPECT_EQ(scene.FindComponents<Round>().size(), 2u);
    EXPECT_EQ(scene.FindComponent<Recorder>(), nullptr);
}

// The table behind it keeps every answer as it grows past its first size and tells an
// unknown class from a "no". Its keys are only compared, never read through, so the
// addresses of plain numbers stand in for classes here.
TEST(ComponentCast, RemembersEveryAnswerAsItsTableGrows) {
    using Answer = detail::CastAnswers::Answer;
    detail::CastAnswers answers;
    std::vector<int> classes(300);
    auto key = [&](std::size_t i) { return reinterpret_cast<const std::type_info*>(&classes[i]); };
    EXPECT_EQ(answers.Find(key(0)), Answer::Unknown);
    for (std::size_t i = 0; i < 250; ++i) answers.Remember(key(i), i % 3 == 0);
    answers.Remember(key(7), true);  // asked again: the later answer stands
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const Answer expected = i >= 250               ? Answer::Unknown
                                : i % 3 == 0 || i == 7 ? Answer::Yes
                                                       : Answer::No;
        EXPECT_EQ(answers.Find(key(i)), expected) << i;
    }
}

}  // namespace
}  // namespace engine::testing
