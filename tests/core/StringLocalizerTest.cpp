#include "core/errors/CStringLocalizer.h"
#include "tests/support/TestText.h"

namespace vimo::test {
namespace {

TEST(StringLocalizer, AsksItsTableThenItsFallbackThenTakesTheDefault) {
    const P<IStringLocalizer> fallback = make<CStringLocalizer>();
    for (const char* id : {"own", "empty", "null", "other"})
        fallback->setText(id, "fallback's");
    const P<IStringLocalizer> localizer = make<CStringLocalizer>();
    localizer->setFallback(fallback.get());
    localizer->setText("own", "replaced");
    localizer->setText(L"own", "own text");
    localizer->setText("empty", "");
    localizer->setText("null", {});

    const std::pair<const char*, const char*> cases[] = {
        {"own", "own text"}, {"empty", ""}, {"null", "fallback's"}, {"other", "fallback's"}, {"OWN", "default"}};
    for (const auto& [id, expected] : cases)
        EXPECT_EQ(utf8(localizer->localize(id, "default")), expected) << id;

    localizer->clear();
    EXPECT_EQ(utf8(localizer->localize("own", "default")), "fallback's");
    localizer->setFallback(nullptr);
    EXPECT_EQ(utf8(localizer->localize("own", "default")), "default");
}

} // namespace
} // namespace vimo::test
