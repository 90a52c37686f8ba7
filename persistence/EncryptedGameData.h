// EncryptedGameData.h -- the wrapper of gameData.xml: the Base64 cipher text of the tree.
#pragma once

#include <string>

namespace cg {

struct EncryptedGameData {
  std::string encryptedData;
};

}  // namespace cg
