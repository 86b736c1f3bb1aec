#pragma once
// What the object browser is told by the windows and commands that change
// a drawing: the objects changed (the browser lists them again) or one
// object was committed (it is appended). The forms install the browser at
// start-up; without one the notices go nowhere.

class DObject;
class VexaView;

class BrowserNotices {
 public:
  virtual ~BrowserNotices() = default;
  virtual void ObjectsChanged() = 0;
  virtual void ObjectCommitted(DObject* object, VexaView& view) = 0;
  // Command 758: shows the browser on the view, in front with the keys.
  virtual void Show(VexaView& view) = 0;
};

void SetBrowserNotices(BrowserNotices* notices);
BrowserNotices* GetBrowserNotices();

void NotifyObjectsChanged();
void NotifyObjectCommitted(DObject* object, VexaView& view);
