/*
 * Keeps, for each event kind, a channel of type-erased listeners, and compares argument signatures
 * before a list is changed or handed out. The header's templates pass a signature and an untyped
 * pointer in; BeginEmit passes a list back, which Dispatch casts to the matching function type, so
 * that cast rests on these checks. An emission shares ownership of its list while it runs, and
 * Writable reads the share count to decide whether a change needs a copy first.
 */
#include "core/events/EventManager.h"

#include <algorithm>
#include <string>

namespace {

std::string MismatchText(EventEnum eventType, const EventSignature& channel, const EventSignature& given) {
  return engine::EnumName(eventType) + ": the channel takes " + channel.text + ", this call gives " + given.text;
}

}  // namespace

EventManager::Listeners& EventManager::Writable(Channel& channel) {
  // An emission in progress holds the list; it keeps its own copy of the set it started with.
  if (!channel.listeners) channel.listeners = std::make_shared<Listeners>();
  else if (channel.listeners.use_count() > 1) channel.listeners = std::make_shared<Listeners>(*channel.listeners);
  return *channel.listeners;
}

bool EventManager::AddListener(EventEnum eventType, const EventSignature& signature, std::shared_ptr<void> listener) {
  if (!listener) {
    ErrLog("e:" + engine::EnumName(eventType) + ": an empty listener was not added");
    return false;
  }
  auto [it, created] = EventDict.try_emplace(eventType);
  Channel& channel = it->second;
  // Storing the address is enough: SignatureOf returns a function-local static.
  if (created) channel.signature = &signature;
  if (!(*channel.signature == signature)) {
    // A listener without arguments on a typed channel is a caller fault as well; it is reported the
    // same way instead of being thrown into the caller.
    ErrLog("e:" + MismatchText(eventType, *channel.signature, signature));
    return false;
  }
  Writable(channel).push_back(std::move(listener));
  return true;
}

void EventManager::RemoveListener(EventEnum eventType, const EventSignature& signature, const void* listener) {
  auto it = EventDict.find(eventType);
  if (it == EventDict.end() || !listener || !(*it->second.signature == signature)) return;
  Channel& channel = it->second;
  if (!channel.listeners) return;
  const Listeners& current = *channel.listeners;
  // Searched from the back so that the latest of several equal registrations goes first.
  auto found = std::find_if(current.rbegin(), current.rend(), [&](const auto& l) { return l.get() == listener; });
  if (found == current.rend()) return;
  // base() points one past the match: for A, B, A and a search for A it is end(), so 3 - 1 gives
  // index 2. An index is kept because Writable may swap in a copy, where iterators into the old
  // list would not fit.
  auto index = static_cast<std::size_t>(std::distance(current.begin(), found.base()) - 1);
  Listeners& list = Writable(channel);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

std::shared_ptr<const EventManager::Listeners> EventManager::BeginEmit(EventEnum eventType,
                                                                       const EventSignature& signature) {
  auto it = EventDict.find(eventType);
  if (it == EventDict.end()) return nullptr;
  const Channel& channel = it->second;
  if (!(*channel.signature == signature)) {
    std::string text = MismatchText(eventType, *channel.signature, signature);
    if (signature.arity == 0) {
      ErrLog("eventType:" + engine::EnumName(eventType));
      ErrLog("发送事件的参数有错误 注册事件应该是有参数版本 :" + text);
    } else {
      ErrLog("发送事件的参数有错误 注册事件应该是无参数版本 :" + text);
    }
    return nullptr;
  }
  // Sharing the pointer raises the use count that Writable tests. Once the last listener is
  // removed the list is empty, not null, and Dispatch simply loops zero times.
  return channel.listeners;
}

std::size_t EventManager::ListenerCount(EventEnum eventType) const {
  auto it = EventDict.find(eventType);
  return it == EventDict.end() || !it->second.listeners ? 0 : it->second.listeners->size();
}

const EventSignature* EventManager::ChannelSignature(EventEnum eventType) const {
  auto it = EventDict.find(eventType);
  return it == EventDict.end() ? nullptr : it->second.signature;
}
