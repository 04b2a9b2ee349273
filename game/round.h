// The start of a game and its round loop.
#pragma once

#include "game/game_state.h"
#include "game/random_source.h"
#include "screen/screen.h"

namespace spiel {

// Plays a whole game on the host; returns when the game has ended.
void runGame(Host& host);
// The same on the caller's fresh state, which a host may watch as the game goes on.
void runGame(Host& host, GameState& game);

// The stages that ask the player return false when the game is over: it ended
// there, or the Screen stopped and no answer came.
[[nodiscard]] bool startGame(GameState& game, Screen& screen);
[[nodiscard]] bool playRound(GameState& game, Screen& screen, RandomSource& random);
bool goalReached(const GameState& game);
void showCongratulations(Screen& screen);
void showBalance(const GameState& game, Screen& screen);
[[nodiscard]] bool askToContinue(GameState& game, Screen& screen);

}  // namespace spiel
