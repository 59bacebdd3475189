#pragma once
/// Forward declarations of engine/io, for headers that only pass these types around.

namespace engine::io {

enum class IoErrorKind;
struct IoError;
class IoStatus;
template <class T>
class IoResult;

class IPreferences;
class MemoryPreferences;
class SqlitePreferences;

struct DataPaths;
struct DataPathOptions;
class IEnvironment;

enum class AssetKind;
class AssetHandle;
class IAssetLoader;
class AssetLoader;
class AssetManifest;

enum class WebRequestResult;
class WebRequest;
class WebTransport;

}  // namespace engine::io
