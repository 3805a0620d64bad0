#include "core/creation_texts.h"

#include <array>

namespace crk::texts {

namespace {
struct StepTexts {
    std::string_view caption;
    std::string_view running;
};

constexpr std::array<StepTexts, creationStepCount> steps{{
    {"Vytvorenie databázy", "Vytváram databázu obyvateľov..."},
    {"Kontrola pripojenia", "Pripájam databázu VEXA - Pelta... "},
    {"Vytvorenie tabuliek databázy", "Vytváram tabuľky databázy... "},
    {"Vytvorenie funkcií", "Vytváram užívateľské funkcie... "},
    {"Vytvorenie pohľadov", "Vytváram pohľady... "},
    {"Vytvorenie uložených procedúr", "Vytváram uložené procedúry... "},
    {"Vytvorenie používateľov databázy", "Vytváram používateľov databázy... "},
}};
} // namespace

std::string_view stepCaption(CreationStep step) {
    return steps[static_cast<std::size_t>(step)].caption;
}

std::string_view stepRunningCaption(CreationStep step) {
    return steps[static_cast<std::size_t>(step)].running;
}

std::string dictionaryExistsLine(std::string_view dictionaryPath) {
    return "Databáza obyvateľov " + std::string(dictionaryPath) + " už existuje, nič sa nevytvorilo.";
}

std::string dictionaryFileMissingLine(std::string_view dictionaryPath) {
    return "Definičný súbor databázy " + std::string(dictionaryPath) + " sa nenašiel.";
}

} // namespace crk::texts
