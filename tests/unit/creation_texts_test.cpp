/*
 * Fixes the Slovak texts of the creation steps, the title and the success lines letter by letter,
 * since the wizard's pages show them as they are. The step table drives both caption functions, so
 * a changed wording has to be changed here too.
 */
#include "core/creation_texts.h"

#include <gtest/gtest.h>

namespace crk {
namespace {

// Each step row's caption before it starts and while it runs, blanks at the end included.
TEST(CreationTexts, StepCaptions) {
    const struct {
        CreationStep step;
        std::string_view caption;
        std::string_view running;
    } cases[] = {
        {CreationStep::CreateDatabase, "Vytvorenie databázy", "Vytváram databázu obyvateľov..."},
        {CreationStep::Connect, "Kontrola pripojenia", "Pripájam databázu VEXA - Pelta... "},
        {CreationStep::Tables, "Vytvorenie tabuliek databázy", "Vytváram tabuľky databázy... "},
        {CreationStep::Functions, "Vytvorenie funkcií", "Vytváram užívateľské funkcie... "},
        {CreationStep::Views, "Vytvorenie pohľadov", "Vytváram pohľady... "},
        {CreationStep::Procedures, "Vytvorenie uložených procedúr", "Vytváram uložené procedúry... "},
        {CreationStep::Users, "Vytvorenie používateľov databázy", "Vytváram používateľov databázy... "},
    };
    // A step added without a row here stops the build. The check compares counts, so a step listed
    // twice in place of another would go unnoticed.
    static_assert(std::size(cases) == creationStepCount);
    for (const auto& c : cases) {
        EXPECT_EQ(texts::stepCaption(c.step), c.caption);
        // The running caption of CreateDatabase ends right after its dots, while the other six end
        // with one blank; trimming them would fail here.
        EXPECT_EQ(texts::stepRunningCaption(c.step), c.running);
    }
}

TEST(CreationTexts, TitleAndSuccessLines) {
    EXPECT_EQ(texts::applicationTitle, "Vytvorenie databázy obyvateľov");
    EXPECT_EQ(texts::successLine1,
              "Databáza obyvateľov programu VEXA - Register obyvateľov úspešne vytvorená.");
    EXPECT_EQ(texts::successLine2, "Kliknutím na tlačidlo \"Dokončiť\" zatvoríte okno sprievodcu.");
}

} // namespace
} // namespace crk
