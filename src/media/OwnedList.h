#pragma once
// Lists of owned objects: dead members leave one at a time from the front, so survivors keep their order.
#include <memory>
#include <vector>

template <class T>
using OwnedList = std::vector<std::unique_ptr<T>>;

// Releases and erases the first member that isDead reports, until none is left.
template <class T, class IsDead>
void removeDead(OwnedList<T>& list, IsDead isDead)
{
    for (;;) {
        auto it = list.begin();
        while (it != list.end() && !isDead(it->get())) ++it;
        if (it == list.end()) return;
        it->reset();
        list.erase(it);
    }
}

// Releases every member, first to last, and empties the list.
template <class T>
void releaseAll(OwnedList<T>& list)
{
    for (std::unique_ptr<T>& item : list) item.reset();
    list.clear();
}

// The members as plain pointers, for code that looks at them without owning them.
template <class T>
std::vector<T*> plainPointers(const OwnedList<T>& list)
{
    std::vector<T*> pointers;
    pointers.reserve(list.size());
    for (const std::unique_ptr<T>& item : list) pointers.push_back(item.get());
    return pointers;
}
