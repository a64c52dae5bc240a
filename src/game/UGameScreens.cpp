// The screens as one table: what each GameState shows, how it answers input, whether the world moves under
// it, and how it is drawn. Adding a screen is a row here and its functions.
#include "game/UGame.h"

UGame::Screen UGame::screenOf(GameState state)
{
    // In GameState's order; the settings button and Escape move between a screen and its overlay.
    static const Screen screens[] = {
        {Menu, Menu, MenuSettings, false, Backdrop::Menu, false, &UGame::handleMenu, nullptr, &UGame::renderMenuScreen},
        {Playing, Playing, PlayingSettings, true, Backdrop::Run, false, &UGame::handleRiderKeys, &UGame::updateRun,
         &UGame::renderRunScreen},
        {GameOver, GameOver, GameOverSettings, true, Backdrop::Run, true, &UGame::handlePlayAgain, &UGame::advanceWorld,
         &UGame::renderEndScreen},
        {MenuSettings, Menu, Menu, false, Backdrop::Menu, false, &UGame::handleSettings, nullptr,
         &UGame::renderMenuScreen},
        {PlayingSettings, Playing, Playing, false, Backdrop::Run, false, &UGame::handleSettings, nullptr,
         &UGame::renderRunScreen},
        {GameOverSettings, GameOver, GameOver, false, Backdrop::Run, false, &UGame::handleSettings, nullptr,
         &UGame::renderEndScreen},
        // The name entry keeps its screen: the settings button answers and nothing changes.
        {NameEntry, NameEntry, NameEntry, true, Backdrop::Run, true, &UGame::handleNameEntry, &UGame::advanceWorld,
         &UGame::renderEndScreen},
    };
    for (const Screen& screen : screens) {
        if (screen.state == state) return screen;
    }
    // Any other value is no screen: nothing handles its input, nothing moves, the settings button leads
    // nowhere and nothing is drawn under it.
    return Screen{state, state, state, false, Backdrop::None, false, nullptr, nullptr, nullptr};
}
