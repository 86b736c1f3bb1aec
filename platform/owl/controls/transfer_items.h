#pragma once
// Filling a list or combo box from its transfer data: a sorted box places
// each string where it sorts, moving the ones added before it.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/win/winctrl.h"

namespace owl {

// Adds the strings with their item data through the box's own calls and
// answers where each string ended up, in the order given.
template <class Box>
std::vector<int> AddTransferItems(Box& box, const std::vector<std::string>& strings,
                                  const std::vector<ULONG_PTR>& itemDatas) {
  std::vector<int> placed;
  for (size_t i = 0; i < strings.size(); ++i) {
    const int index = box.AddString(strings[i].c_str());
    for (int& earlier : placed) {
      if (earlier >= index) ++earlier;
    }
    placed.push_back(index);
    box.SetItemData(index, itemDatas[i]);
  }
  return placed;
}

}  // namespace owl
