// MenuRefresh.h -- the menu scene's refresher (`StartSceneControl`, in menus/ above this folder),
// which the identity driver asks to show the saved data again after a login answer. Found by
// type on the driver's own object.
#pragma once

namespace cg {

class MenuRefresh {
 public:
  virtual ~MenuRefresh() = default;
  // Raises `updateSets`: the refresh runs on the refresher's next frame.
  virtual void RequestRefresh() = 0;
};

}  // namespace cg
