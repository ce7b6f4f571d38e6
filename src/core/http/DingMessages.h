#pragma once
// The message records of the team chat's robot webhook. Each writes itself as a JSON object with its
// fields in the order the webhook documents them; strings unless noted. Only DingText is ever sent.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Message kinds; the enumerator's name is the message's "msgtype" value.
enum class DingSendType { None = 0, text = 1, link = 2, markdown = 3, actionCard = 4, feedCard = 5 };

const char* DingSendTypeName(DingSendType type);

using DingJson = nlohmann::ordered_json;

struct Ding_text {
  std::string content;
  DingJson ToJson() const;
};

struct Ding_at {
  std::vector<std::string> atMobiles;
  std::vector<std::string> atUserIds;
  bool isAtAll = false;
  DingJson ToJson() const;
};

struct Ding_link {
  std::string text, title, picUrl, messageUrl;
  DingJson ToJson() const;
};

struct Ding_markdown {
  std::string title, text;
  DingJson ToJson() const;
};

struct Ding_actionCard {
  std::string title, text, btnOrientation, singleTitle, singleURL;
  DingJson ToJson() const;
};

struct Ding_links {
  std::string title, messageURL, picURL;
  DingJson ToJson() const;
};

struct Ding_feedCard {
  std::vector<Ding_links> links;
  DingJson ToJson() const;
};

struct DingText {
  Ding_at at;
  Ding_text text;
  std::string msgtype;
  DingJson ToJson() const;
};

struct DingLink {
  std::string msgtype;
  Ding_link link;
  DingJson ToJson() const;
};

struct DingMarkdown {
  std::string msgtype;
  Ding_at at;
  Ding_markdown markdown;
  DingJson ToJson() const;
};

struct DingActionCard {
  std::string msgtype;
  Ding_actionCard actionCard;
  DingJson ToJson() const;
};

struct DingFeedCard {
  std::string msgtype;
  DingJson ToJson() const;
};

// Pretty-printed with two-space indents, empty arrays as []. Text that is not valid UTF-8 is written
// with replacement characters rather than failing.
std::string DingToText(const DingJson& json);
