#pragma once
// Sound files played by a command-line player: the first of pw-play,
// paplay and aplay found on PATH, started with an argument vector and
// left to run on its own. Without a player or a file nothing sounds.
// Tests record the files instead of playing them, as beeps are.

#include <string>
#include <vector>

namespace platform {

// Starts playing the file (a host path); false when no player or no file.
// Never waits for the player.
bool PlaySoundFile(const std::string& path);

// While set, files are appended to `log` instead of played; returns the
// previous log. The caller keeps ownership.
std::vector<std::string>* SetSoundLog(std::vector<std::string>* log);

}  // namespace platform
