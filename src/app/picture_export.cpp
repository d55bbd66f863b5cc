#include "app/picture_export.h"

#include "app/file_writing.h"
#include "platform/dialogs.h"

namespace brelvane::app {

void save_simulation_picture(const core::Canvas& component_layer, platform::Dialogs& dialogs,
                             const std::function<bool(const std::string&)>& open_file) {
  platform::FileDialogRequest request;
  request.title = "保存模拟图片：";
  request.filter = "图片文件(*.BMP *.bmp);;支持的图象文件(JPG,BMP,GIF)(*.jpg *.bmp *.gif);;所有文件(*.*)";
  request.default_extension = "BMP";
  const auto path = dialogs.save_file(request);
  if (!path) return;
  if (!write_file_atomically(*path, component_layer.bmp_bytes())) {
    dialogs.message("无法保存模拟图片“" + *path + "”，请检查文件名和文件夹是否可写。", "错误：",
                    platform::DialogIcon::Critical);
    return;
  }
  if (dialogs.question("成功保存模拟图片，是否查看？", "信息：")) open_file(*path);
}

}  // namespace brelvane::app
