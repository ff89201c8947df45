/*
 * Turns the shell's text answer into the dialog's group list, splitting it into names at line ends
 * and putting "TuneMate" at both ends.
 */
#include "untune/group_list.h"

#include <cstring>

namespace untune {

std::vector<std::string> parseGroups(const char* data, std::size_t size) {
    char buffer[kGroupBufferSize];
    // At most 4095 bytes are copied so the closing zero fits; a 5000-byte answer is read only up
    // to byte 4095.
    const std::size_t n = size < kGroupBufferSize - 1 ? size : kGroupBufferSize - 1;
    if (n > 0) std::memcpy(buffer, data, n);
    buffer[n] = '\0';

    std::vector<std::string> names;
    std::string name;
    for (const char* p = buffer; *p != '\0'; ++p) {
        if (*p == '\r' || *p == '\n') {
            if (!name.empty()) names.push_back(name);
            name.clear();
        } else {
            name.push_back(*p);
        }
    }
    // A name cut off by the end of the buffer is no group's name.
    const bool cut = size > n && data[n] != '\r' && data[n] != '\n' && data[n] != '\0';
    if (!name.empty() && !cut) names.push_back(name);
    return names;
}

std::vector<std::string> groupList(const std::optional<std::string>& shellAnswer) {
    std::vector<std::string> list{"TuneMate"};
    // Without an answer the list is just the two "TuneMate" entries.
    if (shellAnswer) {
        for (auto& g : parseGroups(shellAnswer->data(), shellAnswer->size())) list.push_back(g);
    }
    list.push_back("TuneMate");
    return list;
}

}  // namespace untune
