#include "engine/platform/services.h"

namespace engine {

Analytics* Services::analytics = nullptr;
OsBridge* Services::os = nullptr;

}  // namespace engine
