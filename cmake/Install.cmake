# Installing the game, its assets, launcher and desktop entry, and packaging it.
