#pragma once
// A square button showing an icon and an optional caption. Without an icon picture it shows
// none.

#include <functional>
#include <memory>
#include <string>

#include "RectControl.h"

class Picture;

class BevelButton : public RectControl {
public:
  BevelButton();

  std::string Caption() const;
  void SetCaption(const std::string& caption);
  std::shared_ptr<Picture> Icon() const { return icon_; }
  void SetIcon(std::shared_ptr<Picture> icon);

  void Push();

  std::function<void()> Action;

private:
  std::shared_ptr<Picture> icon_;
};
