#pragma once
/// Forward declarations of the word dictionary's types.

namespace Lettora::Scripts::Runtime::Board {

struct BitwiseSave;
struct SearchJob;
class RankedBits;
class TrieIndex;
enum class WalkInstructions;
class BitByteExtensions;
class SearchJobPatriciaWithoutPrefixFactory;
class ISwitchingWordsDictionaryService;
class ManualWordsDictionaryService;
class SwitchingWordsDictionaryService;

}  // namespace Lettora::Scripts::Runtime::Board
