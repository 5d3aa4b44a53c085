// Resource look-up and caching.
#include "engine/resources/resources.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/engine.h"

namespace kv {

// Registered factories are looked up by name: the exact name first, then prefix families in the
// order they were registered. Sprites and clips are kept once made and shared by later look-ups,
// while a prefab is built afresh on each instantiate(). prefetch() runs exact-name makers on
// helper threads, and sprite() or clip() later collects the result through a future and caches it.
// The maps have no lock, so registration, look-ups and prefetch() belong on one thread; helpers
// touch only their job list and its promises.
Resources::Resources(Engine& engine, std::filesystem::path contentDir)
    : engine_(engine), contentDir_(std::move(contentDir)) {}

// Each helper drains the shared list to its end, so this waits for jobs still queued as well as
// those running, while the other members still exist.
Resources::~Resources() {
  for (auto& h : helpers_) h.wait();
}

namespace {

// Moves what a maker made (or what it threw) into the promise a look-up waits on.
template <typename T, typename Make>
std::function<void()> job(Make make, std::shared_ptr<std::promise<T>> promise) {
  return [make = std::move(make), promise = std::move(promise)] {
    try {
      promise->set_value(make());
    } catch (...) {
      // The exception travels to whoever calls get() on the future, and the helper goes on to the
      // next job in its list.
      promise->set_exception(std::current_exception());
    }
  };
}

template <typename T, typename Makers, typename Made, typename Pending>
void queue(const std::vector<std::string>& names, const Makers& makers, const Made& made,
           Pending& pending, std::vector<std::function<void()>>& jobs) {
  for (const std::string& name : names) {
    // The pending check also covers a name given twice in one list: the second one finds the entry
    // the first just added.
    if (made.count(name) || pending.count(name)) continue;
    auto it = makers.find(name);
    if (it == makers.end()) continue;
    auto promise = std::make_shared<std::promise<T>>();
    pending.emplace(name, promise->get_future().share());
    // The maker is copied into the job, so registering the name again cannot change a function
    // that a helper is running.
    jobs.push_back(job<T>(it->second, std::move(promise)));
  }
}

// What a helper made of the name (waited for), else what its maker makes now; nothing
// when it has no maker of its own (a family may still answer).
template <typename T, typename Pending, typename Makers>
T takeOrMake(std::string_view name, Pending& pending, const Makers& makers) {
  if (auto it = pending.find(name); it != pending.end()) {
    auto made = std::move(it->second);
    // The entry goes before get(), which may block or rethrow the maker's exception. After a throw
    // the name is no longer pending, so the next look-up runs the maker afresh.
    pending.erase(it);
    return made.get();
  }
  if (auto maker = makers.find(name); maker != makers.end()) return maker->second();
  return nullptr;
}

}  // namespace

void Resources::prefetch(const std::vector<std::string>& sprites,
                         const std::vector<std::string>& clips) {
  // Shared ownership, because the helpers go on using the list after prefetch() has returned.
  auto jobs = std::make_shared<std::vector<std::function<void()>>>();
  queue<SpritePtr>(sprites, spriteMakers_, sprites_, pendingSprites_, *jobs);
  queue<ClipPtr>(clips, clipMakers_, clips_, pendingClips_, *jobs);
  if (jobs->empty()) return;
  // Only finished helpers are dropped: destroying the future of a std::async task that still runs
  // would block here.
  std::erase_if(helpers_, [](const std::future<void>& h) {
    return h.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  // A few helpers share the list; the game's own thread keeps a core to itself.
  auto next = std::make_shared<std::atomic<size_t>>(0);
  auto drain = [jobs, next] {
    // The atomic counter hands out each index once. With 3 jobs and 2 helpers, 0, 1 and 2 are run,
    // and the helpers stop on drawing 3 and 4.
    for (size_t i; (i = (*next)++) < jobs->size();) (*jobs)[i]();
  };
  // hardware_concurrency() may return 0; the floor of 2 still leaves one helper. With 8 cores and
  // 10 jobs, min(10, 7, 4) starts 4.
  const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
  const size_t helpers = std::min<size_t>({jobs->size(), cores - 1, 4});
  size_t started = 0;
  for (; started < helpers; ++started) {
    try {
      helpers_.push_back(std::async(std::launch::async, drain));
    } catch (const std::system_error&) {
      // Helpers already started drain the whole list, so fewer of them only means slower.
      break;
    }
  }
  if (started == 0) drain();  // no thread to spare: made here and now
}

std::optional<std::string> Resources::loadText(std::string_view path) const {
  // Resource paths are ours ("localization/<Language>/<table>"), but a language name
  // comes from the save file: never let one climb out of the content folder.
  if (path.empty() || path.find("..") != std::string_view::npos || path.front() == '/')
    return std::nullopt;
  std::filesystem::path file = contentDir_ / (std::string(path) + ".txt");
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  // Only a read error counts as failure. An empty file sets failbit on ss, not badbit on in, and
  // comes back as an empty string.
  if (in.bad()) return std::nullopt;
  return ss.str();
}

void Resources::registerPrefab(std::string name, PrefabBuilder build) {
  prefabs_[std::move(name)] = std::move(build);
}

void Resources::registerPrefabFamily(std::string prefix, PrefabResolver resolve) {
  // Order matters where prefixes overlap: the earlier family is asked first.
  prefabFamilies_.emplace_back(std::move(prefix), std::move(resolve));
}

bool Resources::hasPrefab(std::string_view name) const {
  if (prefabs_.count(name)) return true;
  // A family only knows for sure by building; probe in a scratch world, and tear the probe
  // down before its build scope closes so none of its components ever wakes (a sound
  // that plays on awake would otherwise be heard).
  for (auto& [prefix, resolve] : prefabFamilies_) {
    if (!name.starts_with(prefix)) continue;
    World scratch(&engine_);
    scratch.beginBuild();
    Object& root = scratch.create(std::string(name));
    const bool known = resolve(name, root);
    scratch.destroyAll();
    scratch.endBuild();
    if (known) return true;
  }
  return false;
}

Object* Resources::instantiate(std::string_view name, Object* parent) {
  World& w = engine_.world();
  Object* root = nullptr;
  {
    // The scope closes before the return, so setParent() below runs while the build is still open
    // and components wake under their final parent.
    World::BuildScope scope(w);
    root = &w.create(std::string(name));
    bool built = false;
    // An exact name settles it; families are asked only when there is none.
    if (auto it = prefabs_.find(name); it != prefabs_.end()) {
      it->second(*root);
      built = true;
    } else {
      for (auto& [prefix, resolve] : prefabFamilies_)
        if (name.starts_with(prefix) && resolve(name, *root)) {
          built = true;
          break;
        }
    }
    if (!built) {
      w.destroy(*root);
      root = nullptr;
    } else if (parent) {
      root->setParent(parent, true);
    }
  }
  if (!root) missing("prefab", name);
  return root;
}

void Resources::registerSprite(std::string name, SpriteFactory make) {
  // Registering a name again replaces its maker, but a sprite already cached under that name
  // stays.
  spriteMakers_[std::move(name)] = std::move(make);
}

void Resources::registerSpriteFamily(std::string prefix, SpriteResolver resolve) {
  spriteFamilies_.emplace_back(std::move(prefix), std::move(resolve));
}

SpritePtr Resources::sprite(std::string_view name) {
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
  SpritePtr s = takeOrMake<SpritePtr>(name, pendingSprites_, spriteMakers_);
  for (auto& [prefix, resolve] : spriteFamilies_) {
    // A maker that returned null, here or on a helper, leaves s empty, so the families still get
    // their turn.
    if (s) break;
    if (name.starts_with(prefix)) s = resolve(name);
  }
  if (!s) {
    // A miss is not cached: later look-ups try everything again, and only the log line is held
    // back.
    missing("sprite", name);
    return nullptr;
  }
  if (s->name.empty()) s->name = std::string(name);
  sprites_.emplace(std::string(name), s);
  return s;
}

bool Resources::hasSprite(std::string_view name) const {
  // Pending names need no check of their own, since queue() accepts only names that have a maker.
  if (sprites_.count(name) || spriteMakers_.count(name)) return true;
  for (const auto& family : spriteFamilies_)
    if (name.starts_with(family.first)) return true;
  return false;
}

void Resources::registerClip(std::string name, ClipFactory make) {
  clipMakers_[std::move(name)] = std::move(make);
}

void Resources::registerClipFamily(std::string prefix, ClipResolver resolve) {
  clipFamilies_.emplace_back(std::move(prefix), std::move(resolve));
}

// Follows the same path as sprite(), except that the clip is not given the name it was asked for.
ClipPtr Resources::clip(std::string_view name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  ClipPtr c = takeOrMake<ClipPtr>(name, pendingClips_, clipMakers_);
  for (auto& [prefix, resolve] : clipFamilies_) {
    if (c) break;
    if (name.starts_with(prefix)) c = resolve(name);
  }
  if (!c) {
    missing("sound", name);
    return nullptr;
  }
  clips_.emplace(std::string(name), c);
  return c;
}

void Resources::registerScene(std::string name, SceneBuilder build) {
  scenes_[std::move(name)] = std::move(build);
}

bool Resources::hasScene(std::string_view name) const { return scenes_.count(name) > 0; }

const Resources::SceneBuilder* Resources::scene(std::string_view name) const {
  auto it = scenes_.find(name);
  // Points into the map, whose nodes stay put when others are added; registering the same name
  // again changes the builder behind the pointer.
  return it == scenes_.end() ? nullptr : &it->second;
}

std::vector<std::string> Resources::prefabNames() const {
  std::vector<std::string> out;
  // The map is ordered, so the names come out sorted.
  for (auto& [n, _] : prefabs_) out.push_back(n);
  return out;
}

void Resources::missing(std::string_view kind, std::string_view name) {
  // The kind is part of the key, so a sprite and a prefab missing under one name are each
  // reported.
  std::string key = std::string(kind) + ":" + std::string(name);
  if (reported_.insert(key).second)
    engine_.log().warn("missing " + std::string(kind) + " resource \"" + std::string(name) + "\"");
}

}  // namespace kv
