/*
 * Keeps clones of one template in two lists: PoolList for those waiting and GetList for those
 * handed out. Init builds the pool's node and sets the template; GetNode moves a clone from the
 * first list to the second, instantiating one when none waits, and RecycleNode moves it back.
 * Prewarm fills PoolList ahead of demand. The lists hold weak references, so a clone destroyed
 * elsewhere leaves an empty entry until a walk drops it.
 */
#include "core/pool/BasePoolComponent.h"

#include <string>

#include "core/pool/BasePool.h"
#include "platform/resources.h"

BasePoolComponent::~BasePoolComponent() = default;

BasePoolComponent* BasePoolComponent::Init(const engine::Node* copyNode, engine::Node* parent, engine::Node* selfParent) {
  engine::Scene* scene = engine::Scene::Current();
  if (!scene) {
    LogClass::ErrLog("no loaded scene to hold the pool", kFullTypeName);
    return nullptr;
  }
  if (!selfParent) {
    // Pools without a given parent share one "OtherPool" node; one already due for destruction is
    // passed over and a new one made.
    selfParent = scene->FindByName(kOtherPoolName);
    if (!selfParent || selfParent->IsDestroyPending()) selfParent = scene->CreateNode(std::string(kOtherPoolName));
  }
  engine::Node* holder = scene->CreateNode("BasePool_" + (copyNode ? copyNode->name() : std::string()));
  holder->SetParent(selfParent, true);
  auto* pool = holder->AddComponent<BasePoolComponent>();
  pool->SetTemplate(copyNode);
  pool->defaultParent_ = engine::Weak<engine::Node>(parent);
  return pool;
}

void BasePoolComponent::SetTemplate(const engine::Node* copyNode) {
  copyTemplate_ = engine::Weak<const engine::Node>(copyNode);
  // A live scene object used as a template must not stay in play itself.
  if (copyNode && copyNode->parent() && copyNode->scene()) const_cast<engine::Node*>(copyNode)->SetActive(false);
}

void BasePoolComponent::Start() {
  // scaleLocal_ stays at 1 until this runs; GetNode puts it on each clone it hands out.
  if (const engine::Node* t = copyTemplate_.Get()) scaleLocal_ = t->localScale();
}

bool BasePoolComponent::CheckConfig() const {
  if (copyTemplate_.Get()) return true;
  ErrLog("拷贝对象为空");
  return false;
}

// Any IPool the template brought wins, and BasePool is just the fallback. Subclasses override this
// to choose another component; both GetNode and RecycleNode go through it.
IPool* BasePoolComponent::GetPoolComponent(engine::Node& childNode) {
  if (IPool* p = childNode.GetComponent<IPool>()) return p;
  return childNode.AddComponent<BasePool>();
}

engine::Node* BasePoolComponent::GetNode(engine::Node* parentTransform) {
  if (!CheckConfig()) return nullptr;
  engine::Node* clone = nullptr;
  while (!clone && !PoolList.empty()) {
    clone = PoolList.front().Get();  // a clone destroyed while waiting is skipped
    PoolList.erase(PoolList.begin());
  }
  if (!clone) clone = node()->scene()->Instantiate(*copyTemplate_.Get(), node(), false);
  // Activation comes before ReuseNode because the hook is promised an active object.
  clone->SetActive(true);
  GetPoolComponent(*clone)->ReuseNode();
  clone->SetParent(parentTransform ? parentTransform : defaultParent_.Get(), true);
  // Set last, so neither ReuseNode nor the change of parent decides the clone's final local scale.
  clone->SetLocalScale(scaleLocal_);
  GetList.emplace_back(clone);
  return clone;
}

std::size_t BasePoolComponent::Prewarm(std::size_t count, std::size_t mostClones) {
  if (!CheckConfig() || PoolList.size() + GetList.size() >= count) return 0;
  // Either list may come to hold every clone, and so may the pool's own node and the default parent.
  PoolList.reserve(count);
  GetList.reserve(count);
  node()->ReserveChildren(count);
  if (engine::Node* parent = defaultParent_.Get()) parent->ReserveChildren(parent->childCount() + count);
  std::size_t made = 0;
  // With count 10, 3 waiting, 2 handed out and mostClones 4, this call makes 4 and the next makes
  // the last 1.
  while (made < mostClones && PoolList.size() + GetList.size() < count) {
    engine::Node* clone = node()->scene()->Instantiate(*copyTemplate_.Get(), node(), false);
    if (!clone) break;
    clone->SetActive(false);
    PoolList.emplace_back(clone);
    ++made;
  }
  return made;
}

bool BasePoolComponent::Remove(std::vector<engine::Weak<engine::Node>>& list, const engine::Node* obj) {
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->Get() == obj) {
      list.erase(it);
      return true;
    }
  return false;
}

void BasePoolComponent::RecycleNode(engine::Node* obj) {
  if (!CheckConfig() || !obj) return;
  if (!Remove(GetList, obj)) {
    // A clone already waiting must not be added again, or two callers would be handed the same
    // object. An object in neither list is logged and then taken in like the rest.
    for (const auto& waiting : PoolList)
      if (waiting.Get() == obj) {
        WarnLog("此节点已经在缓存池中 不需要重新缓存 " + node()->name());
        return;
      }
    ErrLog("此节点不属于此缓存池 " + node()->name());
  }
  obj->SetParent(node(), true);
  // The hook runs before deactivation, so it still sees an active object, already under the pool's
  // node.
  GetPoolComponent(*obj)->RecycleNode();
  obj->SetActive(false);
  PoolList.emplace_back(obj);
}

void BasePoolComponent::RecycleAllNode() {
  // One visit per handed-out clone, from the back: a take-back that refuses (no template any more)
  // must not keep the walk going round the same clone.
  for (std::size_t i = GetList.size(); i-- > 0;) {
    if (i >= GetList.size()) continue;  // a take-back hook gave back more than its own object
    engine::Node* clone = GetList[i].Get();
    if (!clone) {
      GetList.erase(GetList.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // This removes the clone's entry from GetList; going from the back, that shifts no entry still
    // to be visited.
    RecycleNode(clone);
  }
}

TIDY_REGISTER_COMPONENT(BasePoolComponent)
