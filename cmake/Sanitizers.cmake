# Sanitizer builds of the game and its tests (KELVARA_SANITIZE).
