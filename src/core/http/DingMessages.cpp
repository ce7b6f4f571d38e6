/*
 * Turns the message records into JSON trees and the finished tree into text. An outer message
 * calls ToJson on its parts and nests the results under their field names. The JSON type keeps
 * insertion order, so the order of the assignments and braced pairs is the order in the output;
 * rearranging them changes the text sent.
 */
#include "core/http/DingMessages.h"

const char* DingSendTypeName(DingSendType type) {
  switch (type) {
    case DingSendType::None: return "None";
    case DingSendType::text: return "text";
    case DingSendType::link: return "link";
    case DingSendType::markdown: return "markdown";
    case DingSendType::actionCard: return "actionCard";
    case DingSendType::feedCard: return "feedCard";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "None";
}

namespace {
// An empty vector would otherwise become null.
DingJson Array(const std::vector<std::string>& items) {
  DingJson out = DingJson::array();
  for (const auto& item : items) out.push_back(item);
  return out;
}
}  // namespace

// The library reads a braced list of pairs that each start with a string as an object, not as an
// array.
DingJson Ding_text::ToJson() const { return {{"content", content}}; }

DingJson Ding_at::ToJson() const {
  DingJson out = DingJson::object();
  out["atMobiles"] = Array(atMobiles);
  out["atUserIds"] = Array(atUserIds);
  out["isAtAll"] = isAtAll;
  return out;
}

DingJson Ding_link::ToJson() const {
  return {{"text", text}, {"title", title}, {"picUrl", picUrl}, {"messageUrl", messageUrl}};
}

DingJson Ding_markdown::ToJson() const { return {{"title", title}, {"text", text}}; }

DingJson Ding_actionCard::ToJson() const {
  return {{"title", title},
          {"text", text},
          {"btnOrientation", btnOrientation},
          {"singleTitle", singleTitle},
          {"singleURL", singleURL}};
}

DingJson Ding_links::ToJson() const { return {{"title", title}, {"messageURL", messageURL}, {"picURL", picURL}}; }

DingJson Ding_feedCard::ToJson() const {
  DingJson out = DingJson::object();
  // Set before the loop so that a card without links still writes "links": [] instead of dropping
  // the field.
  out["links"] = DingJson::array();
  for (const auto& link : links) out["links"].push_back(link.ToJson());
  return out;
}

DingJson DingText::ToJson() const {
  DingJson out = DingJson::object();
  out["at"] = at.ToJson();
  out["text"] = text.ToJson();
  // Copied as it stands: whoever fills the record must set it, as BuildDingText does, or an empty
  // string goes out.
  out["msgtype"] = msgtype;
  return out;
}

DingJson DingLink::ToJson() const {
  DingJson out = DingJson::object();
  out["msgtype"] = msgtype;
  out["link"] = link.ToJson();
  return out;
}

DingJson DingMarkdown::ToJson() const {
  DingJson out = DingJson::object();
  out["msgtype"] = msgtype;
  out["at"] = at.ToJson();
  out["markdown"] = markdown.ToJson();
  return out;
}

DingJson DingActionCard::ToJson() const {
  DingJson out = DingJson::object();
  out["msgtype"] = msgtype;
  out["actionCard"] = actionCard.ToJson();
  return out;
}

DingJson DingFeedCard::ToJson() const {
  DingJson out = DingJson::object();
  out["msgtype"] = msgtype;
  return out;
}

std::string DingToText(const DingJson& json) {
  // A developer's message may hold cut-off UTF-8; the notice is still worth sending.
  return json.dump(2, ' ', false, DingJson::error_handler_t::replace);
}
