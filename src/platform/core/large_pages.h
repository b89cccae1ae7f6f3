#pragma once
// Large pages for large blocks that are about to be filled.
#include <cstddef>
#include <vector>

// Asks the system to back the block's whole 2 MiB stretches with large pages where it can. A
// fresh page costs a fault on its first write, which on some machines outweighs the work done
// in it; a large page takes one fault where small ones take 512. Call it before the block is
// first written: pages written already stay as they are. A hint only: the block's contents and
// use are unchanged, and a system without large pages ignores it.
void AdviseLargePages(void* block, std::size_t bytes);

// Room for count items in items, on large pages where new room is made.
template <class Item>
void ReserveOnLargePages(std::vector<Item>& items, std::size_t count) {
    if (items.capacity() >= count) return;
    items.reserve(count);
    AdviseLargePages(items.data(), items.capacity() * sizeof(Item));
}
