#pragma once
/// Builds a dictionary asset (`BitwiseSave`) from a list of words.

#include <string>
#include <vector>

#include "board/dictionary/bitwise_save.h"

namespace Lettora::Scripts::Runtime::Board {

/// Encodes every word as a lookup does (one byte per UTF-16 unit, '?' above
/// 127, a 0 terminator), removes duplicates, and lays out the binary trie over
/// the encoded bits in level order with its rank directory. The words are
/// taken as they are: normalising them is the caller's business. An empty
/// list gives a trie of a single childless root that holds no word. A word
/// holding a 0 character raises std::invalid_argument.
BitwiseSave BuildBitwiseSave(const std::vector<std::string>& words);

}  // namespace Lettora::Scripts::Runtime::Board
