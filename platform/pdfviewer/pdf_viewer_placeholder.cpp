// placeholder until the viewer lands
