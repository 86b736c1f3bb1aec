#pragma once
// The program as far as the readers need it, started once per fuzzing
// session: its own settings file in a private folder, the program's
// start-up sequence, every drawing-object class registered with the
// application's supervisor, a document manager, and message boxes that
// answer OK without a user.

#include <functional>
#include <span>
#include <string>

namespace owl {
class TDocManager;
}

namespace fuzz {

// Starts the program. settings is added to the settings file the program
// reads at start-up (CP1250 text, CR LF lines); DrawingDir and BlocksDir
// are the private folder.
void StartProgram(const std::string& settings = "");

// The private folder of the session and a file in it.
const std::string& Folder();
std::string InFolder(const std::string& name);
void WriteFile(const std::string& path, std::span<const unsigned char> bytes);

owl::TDocManager& DocManager();

// Puts back what an earlier input may have left warm (the settings files
// as parsed), so that every input runs the same way whether it is the
// first of a process or not; the driver calls it before each input.
void BeginInput();

// What a harness made on top of the program (windows, an application)
// ends first, in the reverse order of the calls.
void BeforeProgramEnds(std::function<void()> end);

// Removes the private folder and ends the toolkit; the driver calls it
// once, in the process that started the program.
void EndProgram();

}  // namespace fuzz
