#pragma once
// How many career levels there are: the level files written from the level
// table (assets/levels.json), Prefabs/Levels/Level01.json, Level02.json ... with
// no gap. The level roots, the level list and the career progress follow it.
namespace TorvikGame::CareerLevels {

// Counted in the asset folder at each call (a few file lookups).
int Count();

}  // namespace TorvikGame::CareerLevels
