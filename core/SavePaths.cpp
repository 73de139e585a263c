/*
 * Joins the save folder's path by plain concatenation, adding no separator.
 */
#include "core/SavePaths.h"

namespace OstrelGameCore::Static {

std::string SavePaths::GetNewSavePath() { return GameDataManager::GetDefaultDataPath() + NEW_SAVE_DATA_PATH; }

}  // namespace OstrelGameCore::Static
