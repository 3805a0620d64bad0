#pragma once

#include "creation_observer.h"

#include <string>
#include <string_view>

// The Slovak texts of the progress page that the sequence and both front ends share.
namespace crk::texts {

inline constexpr std::string_view applicationTitle = "Vytvorenie databázy obyvateľov";

// The caption a step's label has before the step starts (greyed).
std::string_view stepCaption(CreationStep step);
// The caption a step's label gets while it runs; some end with a blank, as the page shows them.
std::string_view stepRunningCaption(CreationStep step);

inline constexpr std::string_view successLine1 =
    "Databáza obyvateľov programu VEXA - Register obyvateľov úspešne vytvorená.";
inline constexpr std::string_view successLine2 =
    "Kliknutím na tlačidlo \"Dokončiť\" zatvoríte okno sprievodcu.";

// Said when a complete dictionary is already at the path (the creation touches nothing then).
std::string dictionaryExistsLine(std::string_view dictionaryPath);
// Said when the dictionary file vanished between its creation and the connection.
std::string dictionaryFileMissingLine(std::string_view dictionaryPath);

} // namespace crk::texts
