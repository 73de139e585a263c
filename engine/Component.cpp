/*
 * Passes a component's questions about name, place and active state on to its scene object, and
 * its enable changes and routines on to the World singleton.
 */
#include "engine/Component.h"

#include "engine/RectTransform.h"
#include "engine/TypeBuilder.h"
#include "engine/World.h"

namespace Engine {

VEXALO_DEFINE_ROOT_COMPONENT(Component)

RectTransform& Component::GetTransform() const { return m_gameObject->GetTransform(); }

const std::string& Component::GetObjectName() const { return m_gameObject->GetName(); }

void Component::SetEnabled(bool enabled) {
    // Setting the same value again stops here, so the World refreshes only on a real change.
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    World::Instance().RefreshEnabled(*this);
}

bool Component::IsActiveAndEnabled() const { return m_enabled && m_gameObject->ActiveInHierarchy(); }

void Component::StartCoroutine(Routine routine) { World::Instance().AddRoutine(*this, std::move(routine)); }

void Component::StopAllCoroutines() { World::Instance().StopRoutines(*this); }

std::string Component::Describe() const {
    // A component without an object reads as "Type on '?'".
    return GetType().Name + " on '" + (m_gameObject != nullptr ? m_gameObject->GetPath() : std::string("?")) + "'";
}

}  // namespace Engine
