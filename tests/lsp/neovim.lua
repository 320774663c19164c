-- Neovim's own client (0.7) against chain65-lsp, headless: opens the
-- appended file of a chain with an error, reads the diagnostic the server
-- publishes and a definition back, and writes them to standard output.
--   nvim --headless --clean -c "luafile neovim.lua" SERVER FOLDER
local server, folder = unpack(vim.v.argv, #vim.v.argv - 1)
local function out(text) io.stdout:write(text .. "\n") end
local function finish(code)
  io.stdout:flush()
  vim.cmd((code == 0 and "qall!") or ("cquit " .. code))
end

vim.cmd("edit " .. folder .. "/LIB.ASM")
local buf = vim.api.nvim_get_current_buf()
local client = vim.lsp.start_client({ cmd = { server }, root_dir = folder, name = "chain65" })
if not client then out("no client"); finish(2) end
vim.lsp.buf_attach_client(buf, client)

-- The diagnostic comes once the buffer is open on the server; the wait is a
-- guard against a server that never answers, not a measure.
local got = vim.wait(60000, function() return #vim.diagnostic.get(buf) > 0 end, 20)
if not got then out("no diagnostic"); finish(3) end
for _, d in ipairs(vim.diagnostic.get(buf)) do
  out(string.format("diagnostic %d:%d %d %s", d.lnum, d.col, d.severity, d.message))
end

local params = {
  textDocument = { uri = vim.uri_from_bufnr(buf) },
  position = { line = 3, character = 15 },
}
local answers = vim.lsp.buf_request_sync(buf, "textDocument/definition", params, 60000)
for _, answer in pairs(answers or {}) do
  local l = answer.result
  if l and l.uri then l = { l } end
  for _, loc in ipairs(l or {}) do
    out(string.format("definition %s %d:%d", vim.fn.fnamemodify(vim.uri_to_fname(loc.uri), ":t"),
      loc.range.start.line, loc.range.start.character))
  end
end
vim.lsp.stop_client(client)
finish(0)
