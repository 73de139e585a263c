/*
 * Pairs each opened batch with one close: m_ended stops the destructor closing it again after End.
 */
#include "core/SaveBatch.h"

#include "core/GameDataManager.h"

namespace OstrelGameCore::Static {

SaveBatch::SaveBatch() { GameDataManager::BeginSaveBatch(); }

SaveBatch::~SaveBatch() { End(); }

bool SaveBatch::End() {
    if (m_ended) return true;
    m_ended = true;
    return GameDataManager::EndSaveBatch();
}

}  // namespace OstrelGameCore::Static
