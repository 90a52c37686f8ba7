// Scene.cpp -- object creation, template copies, the frame phases, deferred destroy, routines.
//
// [SECTION] objects and copies
// [SECTION] frame phases
// [SECTION] destroy
// [SECTION] routines
#include "platform/core/Scene.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <exception>

#include "platform/core/Log.h"
#include "platform/core/SceneFrame.h"
#include "platform/core/World.h"

namespace cg {

namespace {

// What a behaviour throws from a hook stays with that behaviour: it is logged, the behaviour
// is disabled so it cannot throw again every frame, and the frame goes on.
template <class Hook>
void RunHook(Behaviour& b, const char* hookName, Hook&& hook, bool disableOnThrow = true) {
  RunCatching(hook, [&](std::string_view what) {
    std::string where = b.attached() ? b.gameObject().path() : std::string("(unattached)");
    Log::Error(std::string(hookName) + " of " + b.Type().name() + " on " + where + " threw: " +
               std::string(what) + (disableOnThrow ? "; the behaviour is disabled" : ""));
    if (disableOnThrow) b.enabled = false;
  });
}

constexpr std::size_t kBits = 64;

void SetListBit(std::vector<std::uint64_t>& list, std::size_t slot, bool on) {
  // Slot 70 is bit 6 of word 1. The 1 must be 64 bits wide, or shifts of 32 and more would be
  // undefined.
  std::uint64_t mask = std::uint64_t{1} << (slot % kBits);
  if (on)
    list[slot / kBits] |= mask;
  else
    list[slot / kBits] &= ~mask;
}

// run(slot) for every bit of `list` in increasing order, reading the list afresh after each call
// so a hook that adds or removes a later behaviour is seen just as a walk of every slot would see
// it. Slots from end() on are not visited; end() is read afresh too.
template <class End, class Run>
void ForEachInList(const std::vector<std::uint64_t>& list, End&& end, Run&& run) {
  for (std::size_t w = 0; w * kBits < end(); ++w) {
    std::uint64_t done = 0;  // bits of this word already visited
    for (;;) {
      // Indexed anew each time, because a hook may grow the list and move its storage.
      std::uint64_t word = list[w] & ~done;
      if (!word) break;
      int bit = std::countr_zero(word);
      std::size_t slot = w * kBits + static_cast<std::size_t>(bit);
      // The last word can hold bits past end(), when behaviours were added after a pass fixed its
      // limit.
      if (slot >= end()) return;
      // Marks this bit and all below it: bit 5 gives 2 << 5 = 64, less 1 = 63, bits 0 to 5. A
      // lower slot switched on by a hook is thus not gone back to.
      done = bit == 63 ? ~std::uint64_t{0} : (std::uint64_t{2} << bit) - 1;
      run(slot);
    }
  }
}

}  // namespace

Scene::Scene(World* world, std::string name) : world_(world), name_(std::move(name)) {}

Scene::~Scene() {
  tearingDown_ = true;
  // By index, with the size read each time, since an OnDestroy may still register behaviours. All
  // these hooks run before any routine or object is torn down.
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->awoken_)
      RunHook(
          *b, "OnDestroy", [b] { b->OnDestroy(); }, false);
  }
  for (auto& s : routines_)
    s->Finish();
  routines_.clear();
  while (!roots_.empty())
    roots_.pop_back();
}

// [SECTION] objects and copies

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  auto obj = std::make_unique<GameObject>(this, std::move(name));
  GameObject& ref = *obj;
  // The caller gets an object that is named, active as its parent is, and already hung in the
  // tree. The raw reference is taken earlier because the unique_ptr is moved away.
  RememberName(ref);
  ref.parent_ = parent;
  ref.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
  (parent ? parent->children_ : roots_).push_back(std::move(obj));
  return ref;
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
  std::size_t slash = nameOrPath.find('/');
  // "A/B/C" splits into "A", looked up by name anywhere in the scene, and "B/C", looked up below
  // it. Without a slash the whole text is the name.
  std::string_view first = nameOrPath.substr(0, slash);
  auto it = byName_.find(first);
  if (it == byName_.end()) return nullptr;
  // The objects of that name, active ones only, in hierarchy order.
  std::vector<GameObject*>& found = findScratch_;
  found.clear();
  for (GameObject* g : it->second)
    if (g->activeInHierarchy_) found.push_back(g);
  if (found.empty()) return nullptr;
  if (slash == std::string_view::npos) {
    // A bare name needs just the first in hierarchy order, so one scan for the least replaces a
    // sort.
    GameObject* best = found.front();
    for (GameObject* g : found)
      if (ObjectBefore(*g, *best)) best = g;
    return best;
  }
  if (found.size() > 1)
    std::sort(found.begin(), found.end(),
              [this](const GameObject* a, const GameObject* b) { return ObjectBefore(*a, *b); });
  std::string_view rest = nameOrPath.substr(slash + 1);
  // The first object of that name need not have the path below it, so later ones are tried too. An
  // inactive hit does not end the search.
  for (GameObject* g : found) {
    GameObject* hit = g->FindChild(rest);
    if (hit && hit->activeInHierarchy_) return hit;
  }
  return nullptr;
}

// Copies depth first and fills table with each original and its copy. References in the copies
// still point at the originals; Instantiate redirects them once the whole tree exists, as a field
// may name an object copied later.
std::unique_ptr<GameObject> Scene::CloneTree(const GameObject& src, GameObject* parent,
                                             RemapTable& table, std::vector<Component*>& cloned) {
  auto copy = std::make_unique<GameObject>(this, src.name_);
  RememberName(*copy);
  table[&src] = copy.get();
  copy->parent_ = parent;
  copy->activeSelf_ = src.activeSelf_;
  // The parent's state is settled before its children are copied, so one look upward is enough.
  copy->activeInHierarchy_ = (parent ? parent->activeInHierarchy_ : true) && src.activeSelf_;
  copy->transform_.localPosition = src.transform_.localPosition;
  copy->transform_.localRotation = src.transform_.localRotation;
  copy->transform_.localScale = src.transform_.localScale;
  for (const auto& c : src.components_) {
    std::unique_ptr<Component> cc = c->Clone();
    table[c.get()] = cc.get();
    // The raw pointer is noted before Attach takes ownership.
    cloned.push_back(cc.get());
    copy->Attach(std::move(cc), false);
  }
  for (const auto& ch : src.children_)
    copy->children_.push_back(CloneTree(*ch, copy.get(), table, cloned));
  return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, GameObject* parent) {
  RemapTable table;
  std::vector<Component*> cloned;
  std::unique_ptr<GameObject> copy = CloneTree(original, parent, table, cloned);
  GameObject& ref = *copy;
  if (!parent) {
    // At the root the copy stands where the original stands in the world.
    ref.transform_.localPosition = original.transform_.position();
    // Without a parent, local and world placement are the same, so the original's world values go
    // into the local fields.
    ref.transform_.localRotation = original.transform_.rotation();
    ref.transform_.localScale = original.transform_.lossyScale();
  }
  (parent ? parent->children_ : roots_).push_back(std::move(copy));
  // Must follow CloneTree, which completes the table, and precede AwakenSubtree, so that Awake
  // already sees references into the copy. Targets outside the copied tree stay as they were.
  for (Component* c : cloned)
    for (const auto& f : c->Type().fields())
      if (f.remap) f.remap(*c, table);
  // Before activation nothing is awakened here; SceneFrame::Activate does it for all behaviours
  // then registered.
  if (activated_ && ref.activeInHierarchy_) AwakenSubtree(ref);
  return ref;
}

GameObject& Scene::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                               GameObject* parent) {
  GameObject& ref = Instantiate(original, parent);
  ref.transform_.SetPosition(position);
  ref.transform_.SetRotation(rotation);
  return ref;
}

// Inactive objects count too. The explicit stack keeps deep trees off the call stack.
std::size_t Scene::objectCount() const {
  std::size_t n = 0;
  std::vector<const GameObject*> stack;
  for (const auto& r : roots_)
    stack.push_back(r.get());
  while (!stack.empty()) {
    const GameObject* g = stack.back();
    stack.pop_back();
    ++n;
    for (const auto& c : g->children_)
      stack.push_back(c.get());
  }
  return n;
}

std::uint64_t Scene::NewTypesStamp() {
  // Shared by all scenes, so no two of them are given the same stamp, and 0 is never given out.
  static std::uint64_t last = 0;  // main thread only, like scenes
  return ++last;
}

void Scene::RememberComponent(Component& c) {
  std::uint32_t id = c.typeId_;
  if (id >= byType_.size()) byType_.resize(id + 1);
  // The stamp changes when a type's list goes from empty to filled, also when it had emptied
  // before; further components of the type leave it alone.
  if (byType_[id].empty()) typesStamp_ = NewTypesStamp();
  c.registrySlot_ = static_cast<std::uint32_t>(byType_[id].size());
  byType_[id].push_back(&c);
}

void Scene::ForgetComponent(Component& c) {
  std::vector<Component*>& list = byType_[c.typeId_];
  std::uint32_t slot = c.registrySlot_;
  if (slot < list.size() && list[slot] == &c) {
    // The last entry fills the gap, so removal takes constant time but list order is lost: taking
    // A from A, B, C leaves C, B. The moved entry must learn its new slot, or its own removal
    // would miss.
    list[slot] = list.back();
    list[slot]->registrySlot_ = slot;
    list.pop_back();
  }
  c.registrySlot_ = Component::kNotRegistered;
}

// Components of one object rank by their place in its list, others by their objects. Equal
// arguments give false, as a strict order must.
bool Scene::HierarchyBefore(const Component& a, const Component& b) const {
  const GameObject* ga = &a.gameObject();
  const GameObject* gb = &b.gameObject();
  if (ga != gb) return ObjectBefore(*ga, *gb);
  for (const auto& c : ga->components_) {
    if (c.get() == &a) return &a != &b;
    if (c.get() == &b) return false;
  }
  return false;
}

bool Scene::ObjectBefore(const GameObject& a, const GameObject& b) const {
  if (&a == &b) return false;
  // Chains from the root down; the first place they part decides.
  auto chain = [](const GameObject* g, std::vector<const GameObject*>& out) {
    out.clear();
    for (; g; g = g->parent_)
      out.push_back(g);
    std::reverse(out.begin(), out.end());
    return out.size();
  };
  std::vector<const GameObject*>& chainA = chainScratch_[0];
  std::vector<const GameObject*>& chainB = chainScratch_[1];
  std::size_t na = chain(&a, chainA), nb = chain(&b, chainB);
  // For Root/A/X and Root/B the chains part at index 1, so the order of A and B among Root's
  // children decides. An ancestor comes before its descendants.
  std::size_t i = 0;
  while (i < na && i < nb && chainA[i] == chainB[i])
    ++i;
  if (i == na) return true;  // a is an ancestor of b
  if (i == nb) return false;
  // Parting at index 0 means two different roots, which have no common parent to ask.
  const auto& siblings = i == 0 ? roots_ : chainA[i - 1]->children_;
  for (const auto& s : siblings) {
    if (s.get() == chainA[i]) return true;
    if (s.get() == chainB[i]) return false;
  }
  return false;
}

void Scene::RememberName(GameObject& g) {
  auto it = byName_.find(std::string_view(g.name_));
  if (it == byName_.end()) it = byName_.emplace(g.name_, std::vector<GameObject*>()).first;
  g.nameSlot_ = static_cast<std::uint32_t>(it->second.size());
  it->second.push_back(&g);
}

void Scene::ForgetName(GameObject& g) {
  // The lookup uses the current name, so the object must still bear the name it was remembered
  // under, or its entry would stay behind.
  auto it = byName_.find(std::string_view(g.name_));
  if (it == byName_.end()) return;
  std::vector<GameObject*>& list = it->second;
  std::uint32_t slot = g.nameSlot_;
  if (slot < list.size() && list[slot] == &g) {
    list[slot] = list.back();
    list[slot]->nameSlot_ = slot;
    list.pop_back();
  }
  if (list.empty()) byName_.erase(it);
}

void Scene::Register(Behaviour& b) {
  // Slots follow creation order, and that is the order in which the frame passes visit behaviours.
  b.slot_ = behaviours_.size();
  b.registered_ = true;
  // Refresh works from the difference to inLists_, so this must be zero before the first call.
  b.inLists_ = 0;
  behaviours_.push_back(&b);
  // One bit a slot, rounded up to whole words: 64 behaviours take one word, 65 take two. The
  // growth must come before Refresh, which may set the new bit.
  for (auto& list : frameLists_)
    list.resize((behaviours_.size() + kBits - 1) / kBits, 0);
  ++liveBehaviours_;
  Refresh(b);
}

void Scene::Unregister(Behaviour& b) {
  // With registered_ false, WantedLists gives 0 and Refresh clears every bit of the slot. Only
  // then is the slot emptied, so a set bit always leads to a live behaviour. The hole stays,
  // because closing it would shift slots under a running pass.
  b.registered_ = false;
  Refresh(b);
  if (b.slot_ < behaviours_.size() && behaviours_[b.slot_] == &b) behaviours_[b.slot_] = nullptr;
  --liveBehaviours_;
  StopRoutinesOf(b);
}

// The enabled flag plays no part here, as the passes test it themselves; changing it needs no
// Refresh. The registered, awoken, started and active states do count, and a change in one of them
// must be followed by a Refresh.
unsigned char Scene::WantedLists(const Behaviour& b) const {
  if (!b.registered_ || !b.attached() || !b.gameObject().activeInHierarchy()) return 0;
  // Until it has started, a behaviour is in the Start list alone, and not even there before Awake.
  if (!b.started_) return b.awoken_ ? 1u << kListStart : 0;
  // A class that overrides only Update has FixedUpdate (2) and LateUpdate (4) at base, so atBase
  // is 6 and just the Update bit is wanted.
  unsigned char atBase = b.Type().hooksAtBase();
  unsigned char want = 0;
  if (!(atBase & kHookFixedUpdate)) want |= 1u << kListFixedUpdate;
  if (!(atBase & kHookUpdate)) want |= 1u << kListUpdate;
  if (!(atBase & kHookLateUpdate)) want |= 1u << kListLateUpdate;
  return want;
}

void Scene::Refresh(Behaviour& b) {
  unsigned char want = WantedLists(b);
  // The exclusive or leaves the lists where membership differs, so a repeated call costs little
  // and touches no bits.
  unsigned char changed = want ^ b.inLists_;
  if (!changed) return;
  for (std::size_t l = 0; l < kFrameLists; ++l)
    if (changed & (1u << l)) SetListBit(frameLists_[l], b.slot_, want & (1u << l));
  b.inLists_ = want;
}

void Scene::RefreshBehavioursOf(GameObject& g) {
  for (const auto& c : g.components_)
    if (auto* b = ComponentCast<Behaviour>(c.get()); b && b->registered_) Refresh(*b);
}

// The sanitizer build checks, once a frame, that every list holds exactly whom it should.
void Scene::CheckFrameLists() const {
#ifdef CG_CHECK_FRAME_LISTS
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    const Behaviour* b = behaviours_[i];
    unsigned char in = 0;
    for (std::size_t l = 0; l < kFrameLists; ++l)
      if ((frameLists_[l][i / kBits] >> (i % kBits)) & 1u)
        in = static_cast<unsigned char>(in | (1u << l));
    // An empty slot must have no bits. A live one must agree both with the rule in WantedLists and
    // with its own inLists_.
    if ((b ? WantedLists(*b) : 0) != in || (b && b->inLists_ != in)) {
      Log::Error("The frame lists are out of step at " +
                 (b ? b->gameObject().path() : std::string("a destroyed behaviour's slot")));
      std::abort();
    }
  }
#endif
}

void Scene::Awaken(Behaviour& b) {
  if (b.awoken_) return;
  // Set before the hook, so an Awake that leads back here does not run twice. It stays set if
  // Awake throws, and OnDestroy will still be called.
  b.awoken_ = true;
  Refresh(b);
  RunHook(b, "Awake", [&b] { b.Awake(); });
}

void Scene::AwakenSubtree(GameObject& root) {
  // Collect first: an Awake may create or destroy objects.
  std::vector<Ref<Behaviour>> pending;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    // Skipping an inactive object skips everything below it too.
    if (!g->activeInHierarchy_) continue;
    for (const auto& c : g->components_)
      if (auto* b = ComponentCast<Behaviour>(c.get()); b && !b->awoken_) pending.emplace_back(b);
    // Pushed in reverse so that children come off the stack in their own order, giving a
    // parent-first walk.
    for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it)
      stack.push_back(it->get());
  }
  // An earlier Awake may have destroyed this behaviour, which empties the Ref, or deactivated its
  // object.
  for (auto& b : pending)
    if (b && b->gameObject().activeInHierarchy()) Awaken(*b);
}

// [SECTION] frame phases

void SceneFrame::Activate(Scene& s) {
  if (s.activated_) return;
  // Set before the loop, so objects that an Awake instantiates are awakened at once by
  // Instantiate. The loop then passes over them by their awoken_ flag.
  s.activated_ = true;
  for (std::size_t i = 0; i < s.behaviours_.size(); ++i) {
    Behaviour* b = s.behaviours_[i];
    if (b && !b->awoken_ && b->gameObject().activeInHierarchy()) s.Awaken(*b);
  }
}

namespace {

// One update-like pass over its list. Behaviours created during the pass are not started, so
// none of them is in it: the pass ends at the slots it began with.
template <class Hook>
void RunPass(const std::vector<Behaviour*>& behaviours, const std::vector<std::uint64_t>& list,
             const char* hookName, Hook hook) {
  // Fixed at the start, unlike in RunStart, where the limit grows with the scene.
  const std::size_t n = behaviours.size();
  ForEachInList(
      list, [n] { return n; },
      [&](std::size_t slot) {
        Behaviour* b = behaviours[slot];
        // Read just before the call, so a behaviour disabled earlier in the pass is skipped.
        if (b->enabled) RunHook(*b, hookName, [b, &hook] { hook(*b); });
      });
}

}  // namespace

void SceneFrame::RunFixedUpdate(Scene& s) {
  RunPass(s.behaviours_, s.frameLists_[Scene::kListFixedUpdate], "FixedUpdate",
          [](Behaviour& b) { b.FixedUpdate(); });
}

void SceneFrame::RunStart(Scene& s) {
  // Also those that a Start creates: they start in this same pass, as they come.
  ForEachInList(
      s.frameLists_[Scene::kListStart], [&s] { return s.behaviours_.size(); },
      [&s](std::size_t slot) {
        Behaviour* b = s.behaviours_[slot];
        // Its bit stays set, so a disabled behaviour gets its Start in a later pass, once enabled.
        if (!b->enabled) return;
        // Set before Refresh, which thereby moves the behaviour from the Start list to those of
        // the hooks it overrides. A Start that throws still counts as done.
        b->started_ = true;
        s.Refresh(*b);
        RunHook(*b, "Start", [b] { b->Start(); });
      });
}

void SceneFrame::RunUpdate(Scene& s) {
  RunPass(s.behaviours_, s.frameLists_[Scene::kListUpdate], "Update",
          [](Behaviour& b) { b.Update(); });
}

void SceneFrame::RunLateUpdate(Scene& s) {
  RunPass(s.behaviours_, s.frameLists_[Scene::kListLateUpdate], "LateUpdate",
          [](Behaviour& b) { b.LateUpdate(); });
}

// [SECTION] destroy

void Scene::Destroy(GameObject* object) {
  // The flag keeps an object from being queued twice. The object lives on until FlushDestroyed.
  if (!object || object->destroyQueued_) return;
  object->destroyQueued_ = true;
  destroyObjects_.emplace_back(object);
}

void Scene::Destroy(Component* component) {
  if (component) destroyComponents_.emplace_back(component);
}

// Gathers the whole subtree first, inactive objects included, so every hook runs while the tree
// still stands. The Refs skip behaviours that an earlier hook destroyed.
void Scene::CallOnDestroy(GameObject& root) {
  std::vector<Ref<Behaviour>> awoken;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    for (const auto& c : g->components_)
      if (auto* b = ComponentCast<Behaviour>(c.get()); b && b->awoken_) awoken.emplace_back(b);
    for (const auto& ch : g->children_)
      stack.push_back(ch.get());
  }
  for (auto& b : awoken)
    if (b)
      RunHook(
          *b, "OnDestroy", [&b] { b->OnDestroy(); }, false);
}

void Scene::DestroyImmediate(GameObject* object) {
  if (!object) return;
  Ref<GameObject> ref(object);
  CallOnDestroy(*object);
  // A hook may have destroyed the object already; the Ref tells. Detaching hands over ownership,
  // and the reset frees the subtree.
  if (ref) ref->DetachFromParent().reset();
}

void SceneFrame::FlushDestroyed(Scene& s) {
  // Repeats because an OnDestroy may queue more. Each batch is swapped out first, so new requests
  // go into a fresh list and not the one being walked.
  while (!s.destroyObjects_.empty() || !s.destroyComponents_.empty()) {
    std::vector<Ref<Component>> comps;
    comps.swap(s.destroyComponents_);
    for (auto& c : comps) {
      if (!c) continue;
      if (auto* b = ComponentCast<Behaviour>(c.get()); b && b->awoken_)
        RunHook(
            *b, "OnDestroy", [b] { b->OnDestroy(); }, false);
      // Tested again, since OnDestroy may itself have removed the component.
      if (c) c->gameObject().RemoveComponent(c.get());
    }
    std::vector<Ref<GameObject>> objs;
    objs.swap(s.destroyObjects_);
    for (auto& o : objs)
      if (o) s.DestroyImmediate(o.get());
  }
  // Compact the creation-order list once it is mostly holes; the frame lists follow the slots.
  if (s.behaviours_.size() > 64 && s.liveBehaviours_ * 2 < s.behaviours_.size()) {
    // With 100 slots, 49 live behaviours lead here and 50 do not. Slots are renumbered without
    // changing their order, so no pass may be running.
    std::vector<Behaviour*> live;
    live.reserve(s.liveBehaviours_);
    for (Behaviour* b : s.behaviours_)
      if (b) {
        b->slot_ = live.size();
        live.push_back(b);
      }
    s.behaviours_.swap(live);
    for (auto& list : s.frameLists_)
      list.assign((s.behaviours_.size() + kBits - 1) / kBits, 0);
    // inLists_ does not depend on the slot number, so the cleared lists are refilled from it
    // without asking WantedLists again.
    for (Behaviour* b : s.behaviours_)
      for (std::size_t l = 0; l < Scene::kFrameLists; ++l)
        if (b->inLists_ & (1u << l)) SetListBit(s.frameLists_[l], b->slot_, true);
  }
  // Finished routines are erased here and not in RunRoutines, whose loop counts on indexes that do
  // not shift.
  std::erase_if(s.routines_, [](const auto& r) { return r->done; });
  s.CheckFrameLists();
}

// [SECTION] routines

RoutineHandle Scene::StartRoutine(Behaviour& owner, Routine routine) {
  if (!owner.gameObject().activeInHierarchy()) {
    Log::Warning("Routine not started: " + owner.gameObject().path() + " is inactive");
    // The routine was never released, so its destructor frees the unstarted frame.
    return {};
  }
  auto state = std::make_shared<RoutineState>();
  // From here the state owns the frame, and Finish is what destroys it.
  state->handle = routine.Release();
  if (!state->handle) return {};
  state->owner = &owner;
  state->ownerLife = owner.lifeToken();
  // The frame now holds a share of the state that holds its handle. Destroying the frame in Finish
  // breaks that circle.
  state->handle.promise().state = state;
  // Listed before the first resume, so StopRoutinesOf finds it even if the body destroys its own
  // owner.
  routines_.push_back(state);
  Resume(state);
  return RoutineHandle(state);
}

void Scene::StopRoutinesOf(const Behaviour& owner) {
  for (auto& s : routines_)
    if (s->owner == &owner && !s->done) RoutineHandle(s).Stop();
}

bool Scene::Resume(const std::shared_ptr<RoutineState>& s) {
  // A coroutine must not be destroyed while it runs. With this flag up, a Finish from inside the
  // body only marks it done, and the call below frees the frame.
  s->running = true;
  s->handle.resume();
  s->running = false;
  // Either it was stopped from inside, or it ran to its end and rests at the final suspend point,
  // where the frame still exists and can be asked.
  if (s->done || s->handle.done()) {
    s->Finish();
    return false;
  }
  return true;
}

void SceneFrame::RunRoutines(Scene& scene) {
  const TimeState& t = scene.world_->time();
  // Routines started during this pass lie beyond n; they have already run up to their first wait.
  std::size_t n = scene.routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A copy of the pointer, as a resumed body may start a routine and make the vector move its
    // storage.
    std::shared_ptr<RoutineState> s = scene.routines_[i];
    if (s->done) continue;
    // The token must be asked first: once the owner is gone, the owner pointer may not be
    // followed.
    if (!s->ownerLife->alive || !s->owner->gameObject().activeInHierarchy()) {
      s->Finish();
      continue;
    }
    const RoutineWait& w = s->handle.promise().wait;
    // A wait begun in frame 10 is first looked at in frame 11, so even WaitForSeconds{0} takes a
    // frame.
    if (w.frame >= t.frameCount) continue;  // never resume in the frame it waited in
    bool ready = false;
    switch (w.kind) {
      case RoutineWait::Kind::NextFrame:
        ready = true;
        break;
      case RoutineWait::Kind::GameTime:
        ready = t.time >= w.until;
        break;
      case RoutineWait::Kind::RealTime:
        ready = t.realtimeSinceStartup >= w.until;
        break;
      case RoutineWait::Kind::Condition:
        ready = w.condition && w.condition();
        break;
    }
    if (ready) scene.Resume(s);
  }
}

}  // namespace cg
