-- frames: 30
-- Never ends on its own: stopped at the frame limit, at the line it waits on.
while true do
  scenario.frames(1)
end
