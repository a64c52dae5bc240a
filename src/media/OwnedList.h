#pragma once
// Lists of owned object pointers: dead members leave one at a time from the front, so survivors keep their order.
#include <vector>

// Releases and erases the first member that isDead reports, until none is left.
template <class T, class IsDead, class Release>
void removeDead(std::vector<T*>& list, IsDead isDead, Release release)
{
    for (;;) {
        auto it = list.begin();
        while (it != list.end() && !isDead(*it)) ++it;
        if (it == list.end()) return;
        release(*it);
        list.erase(it);
    }
}

// Releases every member in order and empties the list.
template <class T, class Release>
void releaseAll(std::vector<T*>& list, Release release)
{
    for (T* item : list) release(item);
    list.clear();
}
